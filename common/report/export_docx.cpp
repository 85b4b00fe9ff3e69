/*
 * Builds a WordprocessingML document in memory as strings of markup and packs them with libzip
 * into the docx package. Small helpers turn text into escaped runs, paragraphs and table cells,
 * and the main routine joins these into headings and one table with a row for each band. Part
 * names, relationship ids and content types refer to one another across the constants and the main
 * routine, so a part that is renamed or added must be changed in each of those places.
 */
#include "report/export.h"

#include <zip.h>

namespace orl::report {

namespace {

// A twip is a twentieth of a point and a layout unit a quarter, so one unit is 5 twips: a page
// 2380 units wide is 11900 twips.
constexpr double twipsPerUnit = 20.0 / unitsPerPoint;

// Escapes text for elements and attributes alike. The ampersand is replaced first; later it would
// also catch the ampersands of the other entities and they would show as text.
QString x(const QString& s) {
    QString t = Document::printable(s);
    t.replace('&', QStringLiteral("&amp;")).replace('<', QStringLiteral("&lt;")).replace('>', QStringLiteral("&gt;"));
    t.replace('"', QStringLiteral("&quot;"));
    return t;
}

// A run of text; line breaks and tabs become Word's own.
QString runs(const QString& text, bool bold, int halfPoints = 0) {
    // Size 0 leaves the size out, and the run takes the default of the styles part. Sizes are half
    // points, so 20 means 10 pt.
    QString rpr;
    if (bold || halfPoints)
        rpr = QStringLiteral("<w:rPr>%1%2</w:rPr>")
                  .arg(bold ? QStringLiteral("<w:b/>") : QString(),
                       halfPoints ? QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(halfPoints)
                                  : QString());
    QString out = QStringLiteral("<w:r>") + rpr;
    // Escaped before it is cut, because the tags added below must not be escaped themselves.
    // Escaping adds no breaks or tabs of its own.
    const QString t = x(text);
    QString piece;
    auto flush = [&] {
        // Two breaks in a row leave no empty text element between them. Without xml:space, spaces
        // at the ends of a piece would be lost.
        if (!piece.isEmpty())
            out += QStringLiteral("<w:t xml:space=\"preserve\">") + piece + QStringLiteral("</w:t>");
        piece.clear();
    };
    for (QChar c : t) {
        if (c == '\n') {
            flush();
            out += QStringLiteral("<w:br/>");
        } else if (c == '\t') {
            flush();
            out += QStringLiteral("<w:tab/>");
        } else {
            piece += c;
        }
    }
    flush();
    return out + QStringLiteral("</w:r>");
}

// Both texts go into one arg call, which fills the places in a single pass, so a "%1" inside the
// report's own text stays as it is.
QString para(const QString& text, const char* jc, bool bold, int halfPoints = 0) {
    return QStringLiteral("<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"40\"/><w:jc w:val=\"%1\"/></w:pPr>%2</w:p>")
        .arg(QLatin1String(jc), runs(text, bold, halfPoints));
}

bool numeric(const Column& c) {
    return c.kind == Kind::Amount || c.kind == Kind::Decimal || c.kind == Kind::Integer;
}

QString cell(const QString& text, int width, const char* jc, bool bold, int span = 1, bool shade = false,
             bool rule = false) {
    // The properties are added in the order the schema asks for: width, span, borders, shading.
    QString pr = QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(width);
    if (span > 1)
        pr += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(span);
    if (rule)
        pr += QStringLiteral("<w:tcBorders><w:top w:val=\"single\" w:sz=\"6\" w:color=\"555B66\"/></w:tcBorders>");
    if (shade)
        pr += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E8ECF2\"/>");
    // A table cell must hold a paragraph, so an empty text still gives one with an empty run.
    return QStringLiteral("<w:tc><w:tcPr>%1</w:tcPr><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/><w:jc "
                          "w:val=\"%2\"/></w:pPr>%3</w:p></w:tc>")
        .arg(pr, QLatin1String(jc), runs(text, bold));
}

// Each part name must match a name given to pack, with a slash in front. The two defaults cover
// the relationship parts and plain XML.
const char* contentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/footer1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
    "<Override PartName=\"/docProps/core.xml\" "
    "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
    "</Types>";

// Readers find the main document and the properties through these relationships.
const char* packageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
    "Target=\"docProps/core.xml\"/>"
    "</Relationships>";

// Targets are relative to the word folder. rId2 is the id by which the section properties in
// docxOf name the footer.
const char* documentRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
    "Target=\"footer1.xml\"/>"
    "</Relationships>";

// Shared by the roots of the document, styles and footer parts. The r prefix is needed for the
// footer reference.
const char* ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A complex field: begin, instruction, separator, stored result, end. The 1 is a stored result
// that Word replaces when it works out the field. instr goes in unescaped, so it must be a plain
// field name.
QString fieldRuns(const char* instr) {
    return QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> %1 "
                          "</w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar "
                          "w:fldCharType=\"end\"/></w:r>")
        .arg(QLatin1String(instr));
}

// Packs the parts into a zip held in memory.
QByteArray pack(const std::vector<std::pair<const char*, QByteArray>>& parts) {
    zip_error_t err;
    zip_error_init(&err);
    // A growable buffer with no file behind it; libzip writes the archive into it on zip_close.
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!za) {
        // After a failed open the source still belongs to the caller.
        zip_source_free(src);
        return {};
    }
    // The archive owns the source, and zip_close drops that reference. The extra one keeps the
    // buffer alive for reading back and is released at the end.
    zip_source_keep(src);
    for (const auto& [name, bytes] : parts) {
        // The bytes are not copied, and libzip reads them as late as zip_close, so parts must
        // outlive that call.
        zip_source_t* s = zip_source_buffer(za, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(za, name, s, ZIP_FL_ENC_UTF_8);
    }
    QByteArray out;
    if (zip_close(za) == 0 && zip_source_open(src) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(src, &st) == 0) {
            out.resize(qsizetype(st.size));
            zip_int64_t got = zip_source_read(src, out.data(), st.size);
            // A short read gives an empty result instead of a cut-off archive.
            if (got != zip_int64_t(st.size))
                out.clear();
        }
        zip_source_close(src);
    } else if (za) {
        zip_discard(za);
    }
    zip_source_free(src);
    return out;
}

} // namespace

QByteArray docxOf(Document& doc) {
    const Layout& l = doc.layout();
    const int n = int(l.columns.size());
    const QSizeF page = doc.pageSize();
    const int margin = 680; // twips, 12 mm
    // For a roll, pageSize gives the length of the content, so a fixed height is used in its
    // place.
    const int pageW = int(page.width() * twipsPerUnit), pageH = l.roll() ? 16838 : int(page.height() * twipsPerUnit);
    // The width between the margins: 11900 twips less 2 * 680 leaves 10540.
    const int printable = pageW - 2 * (l.roll() ? 227 : margin);
    double sum = 0;
    for (const Column& c : l.columns)
        sum += c.width;
    std::vector<int> widths;
    // Shares of the printable width, cut to whole twips. Three equal columns in 10540 get 3513
    // each, so the sum may fall a few twips short.
    for (const Column& c : l.columns)
        widths.push_back(int(printable * c.width / sum));
    const QString font =
        doc.lang() == QLatin1String("S") ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans CJK HK");
    // Half points: a 9.5 pt body gives 19, and the + 12 of the company name is 6 pt more.
    const int bodySize = int(l.fontSize * 2);

    QString b = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document %1><w:body>")
                    .arg(QLatin1String(ns));
    // value() gives an empty text for a missing line, which becomes an empty paragraph.
    const QStringList company = doc.companyLines();
    b += para(company.value(0), "center", true, bodySize + 12);
    b += para(company.value(1), "center", false, bodySize - 2);
    b += para(doc.title(), "center", true, bodySize + 8);
    if (!doc.subtitle().isEmpty())
        b += para(doc.subtitle(), "center", false);
    // The fixed layout makes Word keep the grid widths instead of fitting columns to their
    // content.
    b += QStringLiteral(
             "<w:tbl><w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
             "<w:tblCellMar><w:left w:w=\"60\" w:type=\"dxa\"/><w:right w:w=\"60\" w:type=\"dxa\"/></w:tblCellMar>"
             "<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>")
             .arg(printable);
    for (int w : widths)
        b += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
    // tblHeader repeats the captions on each page the table reaches; cantSplit keeps a row on one
    // page.
    b += QStringLiteral("</w:tblGrid><w:tr><w:trPr><w:tblHeader/><w:cantSplit/></w:trPr>");
    for (int i = 0; i < n; ++i) {
        const Column& c = l.columns[size_t(i)];
        b += cell(c.caption.in(doc.lang()), widths[size_t(i)], numeric(c) ? "right" : "left", true, 1, true);
    }
    b += QStringLiteral("</w:tr>");
    doc.forEachBand([&](const Band& band) {
        b += QStringLiteral("<w:tr><w:trPr><w:cantSplit/></w:trPr>");
        // One cell across the n columns. The return comes before band.values is read, so a heading
        // needs no values.
        if (band.kind == BandKind::GroupHeader) {
            b += cell(band.label, printable, "left", true, n);
            b += QStringLiteral("</w:tr>");
            return;
        }
        const bool total = band.kind != BandKind::Detail;
        int i = 0;
        // The label takes the columns before the first totalled one. With totals in columns 2 and
        // 4 of five, span is 2, the label cell is as wide as columns 0 and 1 together, and the
        // loop below goes on from column 2. That way the spans of the row still add up to n. With
        // a total in column 0 there is no label cell.
        if (total) {
            int span = 0, w = 0;
            while (span < n && !l.columns[size_t(span)].total)
                w += widths[size_t(span++)];
            if (span > 0)
                b += cell(band.label, w, "left", true, span, false, true);
            i = span;
        }
        for (; i < n; ++i) {
            const Column& c = l.columns[size_t(i)];
            b += cell(doc.cellText(i, band.values[size_t(i)]), widths[size_t(i)],
                      numeric(c) ? "right" : (c.kind == Kind::Flag ? "center" : "left"), total, 1, false, total);
        }
        b += QStringLiteral("</w:tr>");
    });
    b += QStringLiteral("</w:tbl>");
    // The section properties must come last in the body.
    b += QStringLiteral("<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rId2\"/>"
                        "<w:pgSz w:w=\"%1\" w:h=\"%2\"%3/>"
                        "<w:pgMar w:top=\"%4\" w:right=\"%4\" w:bottom=\"%4\" w:left=\"%4\" w:header=\"340\" "
                        "w:footer=\"340\" w:gutter=\"0\"/>"
                        "</w:sectPr></w:body></w:document>")
             .arg(pageW)
             .arg(pageH)
             .arg(l.landscape ? QStringLiteral(" w:orient=\"landscape\"") : QString())
             .arg(l.roll() ? 227 : margin);

    QString styles =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles "
            "%1><w:docDefaults><w:rPrDefault><w:rPr>"
            "<w:rFonts w:ascii=\"%2\" w:hAnsi=\"%2\" w:eastAsia=\"%2\" w:cs=\"%2\"/>"
            "<w:sz w:val=\"%3\"/><w:szCs w:val=\"%3\"/><w:lang w:val=\"%4\" w:eastAsia=\"%5\"/></w:rPr></w:rPrDefault>"
            "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
            "</w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
            "w:val=\"Normal\"/></w:style>"
            "</w:styles>")
            .arg(QLatin1String(ns), font)
            .arg(bodySize)
            .arg(doc.lang() == QLatin1String("E") ? QStringLiteral("en-GB") : QStringLiteral("zh-HK"),
                 doc.lang() == QLatin1String("S") ? QStringLiteral("zh-CN") : QStringLiteral("zh-HK"));

    // Footer: the print date on the left, the page of pages on the right.
    QString pageWords = doc.pageText(1, 1);
    // The right tab stands at the printable width, so the text after it ends at the right margin.
    QString footer =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:ftr %1><w:p><w:pPr><w:tabs>"
                       "<w:tab w:val=\"right\" w:pos=\"%2\"/></w:tabs></w:pPr>%3<w:r><w:tab/></w:r>")
            .arg(QLatin1String(ns))
            .arg(printable)
            .arg(runs(doc.printDateText(), false, bodySize - 2));
    if (!l.roll()) {
        // "Page 1 of 1" / "第 1 頁，共 1 頁" with the two numbers as fields.
        const int first = pageWords.indexOf('1'), second = pageWords.indexOf('1', first + 1);
        // In "Page 1 of 1" first is 5 and second is 10, which gives "Page ", the PAGE field, the 4
        // characters " of ", the NUMPAGES field and an empty tail. The wording has to hold the two
        // numbers as its first two 1s.
        footer += runs(pageWords.left(first), false, bodySize - 2) + fieldRuns("PAGE") +
                  runs(pageWords.mid(first + 1, second - first - 1), false, bodySize - 2) + fieldRuns("NUMPAGES") +
                  runs(pageWords.mid(second + 1), false, bodySize - 2);
    }
    footer += QStringLiteral("</w:p></w:ftr>");

    // These texts do not pass through runs, so they are escaped here.
    QString core =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>%1</dc:title><dc:creator>%2</dc:creator>"
            "</cp:coreProperties>")
            .arg(x(doc.title()), x(doc.state().coName));

    // The byte arrays made here live until pack returns, which covers the late reading by libzip.
    return pack({{"[Content_Types].xml", QByteArray(contentTypes)},
                 {"_rels/.rels", QByteArray(packageRels)},
                 {"word/document.xml", b.toUtf8()},
                 {"word/styles.xml", styles.toUtf8()},
                 {"word/footer1.xml", footer.toUtf8()},
                 {"word/_rels/document.xml.rels", QByteArray(documentRels)},
                 {"docProps/core.xml", core.toUtf8()}});
}

} // namespace orl::report
