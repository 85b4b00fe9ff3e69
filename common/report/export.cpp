/*
 * Turns a report document into an export file of the chosen type, and holds the XML writer itself.
 * PDF, HTML and XML are written straight into the device that saveWith hands over, while Word and
 * Excel are built as bytes first and then stored with saveWhole. The XML is a flat list of band
 * elements in report order, without nesting by group.
 */
#include "report/export.h"

#include "report/paint.h"
#include "report/reason.h"
#include "report/savefile.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace orl::report {

QString extensionOf(FileType type) {
    switch (type) {
    // Both Word types give the same extension, as exportTo writes the same docx bytes for them.
    case FileType::Word:
    case FileType::Word97:
        return QStringLiteral(".docx");
    case FileType::Html:
        return QStringLiteral(".html");
    case FileType::Excel:
        return QStringLiteral(".xlsx");
    case FileType::Xml:
        return QStringLiteral(".xml");
    case FileType::Pdf:
        return QStringLiteral(".pdf");
    case FileType::Preview:
        break;
    }
    return {};
}

// 7 lies in the range but has no enumerator. The preview, 6, counts as a type here, yet has no
// extension and exportTo answers it with a failure.
bool isFileType(int type) {
    return type >= 1 && type <= 8 && type != 7;
}

QString writeXml(Document& doc, QIODevice& out) {
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("name"), doc.layout().name);
    w.writeAttribute(QStringLiteral("title"), Document::printable(doc.title()));
    const auto& cols = doc.layout().columns;
    doc.forEachBand([&](const Band& b) {
        // Indexed by the value of BandKind, so the names must keep the order of that enum:
        // GrandTotal is 3 and becomes "total".
        static const char* kinds[] = {"group", "row", "subtotal", "total"};
        w.writeStartElement(QLatin1String(kinds[int(b.kind)]));
        if (b.kind != BandKind::Detail)
            w.writeAttribute(QStringLiteral("label"), Document::printable(b.label));
        for (size_t i = 0; i < b.values.size(); ++i) {
            // A column without a value gets no element, so a reader has to match fields by name
            // and not by position. A column without a field name is called by its 1-based place:
            // index 2 gives "c3".
            if (!b.values[i].isValid())
                continue;
            w.writeStartElement(QStringLiteral("field"));
            w.writeAttribute(QStringLiteral("name"),
                             cols[i].field.isEmpty() ? QStringLiteral("c%1").arg(i + 1) : cols[i].field);
            w.writeCharacters(doc.cellText(int(i), b.values[i]));
            w.writeEndElement();
        }
        w.writeEndElement();
    });
    w.writeEndElement();
    w.writeEndDocument();
    return w.hasError() ? out.errorString() : QString();
}

QByteArray xmlOf(Document& doc) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    writeXml(doc, b);
    return b.data();
}

std::optional<QString> exportTo(Document& doc, FileType type, const QString& path) {
    const QString& lang = doc.lang();
    switch (type) {
    case FileType::Pdf:
        return saveWith(
            path, [&](QIODevice& d) { return writePdf(doc, d); }, lang);
    case FileType::Html:
        return saveWith(
            path, [&](QIODevice& d) { return writeHtml(doc, d); }, lang);
    case FileType::Word:
    case FileType::Word97: {
        // docxOf has no reason to give; an empty array is its sign of failure.
        QByteArray bytes = docxOf(doc);
        if (bytes.isEmpty())
            return reason("reason.write_failed", lang, QStringLiteral("docx"));
        return saveWhole(path, bytes, lang);
    }
    case FileType::Xml:
        return saveWith(
            path, [&](QIODevice& d) { return writeXml(doc, d); }, lang);
    case FileType::Excel: {
        QByteArray bytes;
        if (auto why = xlsxOf(doc, bytes))
            return reason("reason.write_failed", lang, *why);
        return saveWhole(path, bytes, lang);
    }
    case FileType::Preview:
        break;
    }
    return reason("reason.write_failed", lang);
}

} // namespace orl::report
