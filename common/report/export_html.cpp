/*
 * Writes a report as one self-contained HTML page: a style sheet, the company and report headings,
 * a table with a row for each band, and the print date. Text gathers in a string that is emptied
 * into the device whenever it has grown large enough, and a last time at the end. The first failed
 * write is remembered and decides the result.
 */
#include "report/export.h"

#include <QBuffer>

namespace orl::report {

namespace {

// The order matters: the entity for the apostrophe and the br tag come after toHtmlEscaped, which
// would otherwise escape them too. A text of a, line break, b ends up as a and b with a br tag
// between them.
QString esc(const QString& s) {
    QString t = Document::printable(s).toHtmlEscaped();
    t.replace('\'', QStringLiteral("&#39;"));
    t.replace('\n', QStringLiteral("<br>"));
    return t;
}

QString langTag(const QString& lang) {
    if (lang == QLatin1String("E"))
        return QStringLiteral("en");
    return lang == QLatin1String("S") ? QStringLiteral("zh-Hans") : QStringLiteral("zh-Hant-HK");
}

bool numeric(const Column& c) {
    return c.kind == Kind::Amount || c.kind == Kind::Decimal || c.kind == Kind::Integer;
}

} // namespace

// Written as the bands come, a few dozen kilobytes at a time, so that a report of millions of rows never
// stands whole in memory.
QString writeHtml(Document& doc, QIODevice& out) {
    const Layout& l = doc.layout();
    const int n = int(l.columns.size());
    QString h;
    bool written = true;
    // The limit counts UTF-16 units of h, not bytes. The whole string is converted at once, so no
    // character is split between two writes.
    auto spill = [&](bool last) {
        if (h.size() < 32768 && !last)
            return;
        const QByteArray bytes = h.toUtf8();
        // A short write counts as a failure. Once written is false no further write is tried, but
        // h is still cleared, so memory stays bounded while the remaining bands go by.
        written = written && out.write(bytes) == bytes.size();
        h.clear();
    };
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n")
             .arg(langTag(doc.lang()), esc(doc.title()));
    h += QStringLiteral(
        "<style>\n"
        "body{font-family:\"Noto Sans CJK HK\",\"Noto Sans CJK SC\",\"Microsoft JhengHei\",sans-serif;font-size:10pt;"
        "color:#1d2330;margin:24px}\n"
        "header{text-align:center;margin-bottom:12px}\n"
        ".company{font-size:15pt;font-weight:bold}\n.contact{font-size:9pt;color:#4a5160}\n"
        "h1{font-size:13pt;margin:6px 0 2px}\n.subtitle{font-size:10pt}\n"
        "table{border-collapse:collapse;width:100%}\n"
        "th{background:#e8ecf2;text-align:left;border-bottom:1px solid #555b66;padding:4px 6px;vertical-align:top}\n"
        "td{padding:3px 6px;vertical-align:top;overflow-wrap:anywhere;white-space:pre-wrap}\n"
        ".num{text-align:right;white-space:nowrap}\n.flag{text-align:center}\n"
        "tr.group td{font-weight:bold;padding-top:8px}\n"
        "tr.subtotal td{font-weight:bold;border-top:1px solid #555b66}\n"
        "tr.total td{font-weight:bold;border-top:3px double #555b66}\n"
        "footer{margin-top:12px;font-size:9pt;color:#4a5160}\n"
        "</style>\n</head>\n<body>\n<header>\n");
    const QStringList company = doc.companyLines();
    h += QStringLiteral("<div class=\"company\">%1</div>\n<div class=\"contact\">%2</div>\n<h1>%3</h1>\n")
             .arg(esc(company.value(0)), esc(company.value(1)), esc(doc.title()));
    if (!doc.subtitle().isEmpty())
        h += QStringLiteral("<div class=\"subtitle\">%1</div>\n").arg(esc(doc.subtitle()));
    h += QStringLiteral("</header>\n<table>\n<colgroup>");
    double sum = 0;
    for (const Column& c : l.columns)
        sum += c.width;
    // Shares of the total width in percent with one decimal: widths of 30 and 60 give 33.3% and
    // 66.7%.
    for (const Column& c : l.columns)
        h += QStringLiteral("<col style=\"width:%1%\">").arg(100.0 * c.width / sum, 0, 'f', 1);
    h += QStringLiteral("</colgroup>\n<thead>\n<tr>");
    for (const Column& c : l.columns)
        h += QStringLiteral("<th%1>%2</th>")
                 .arg(numeric(c) ? QStringLiteral(" class=\"num\"") : QString(), esc(c.caption.in(doc.lang())));
    h += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    doc.forEachBand([&](const Band& b) {
        // Returns before b.values is read and before the spill; the heading's text goes out with a
        // later row or at the end.
        if (b.kind == BandKind::GroupHeader) {
            h += QStringLiteral("<tr class=\"group\"><td colspan=\"%1\">%2</td></tr>\n").arg(n).arg(esc(b.label));
            return;
        }
        const bool total = b.kind != BandKind::Detail;
        h += total ? (b.kind == BandKind::GrandTotal ? QStringLiteral("<tr class=\"total\">")
                                                     : QStringLiteral("<tr class=\"subtotal\">"))
                   : QStringLiteral("<tr>");
        int labelSpan = 0;
        // The label spans the columns before the first totalled one, and the cell loop goes on
        // from there. With the first total in column 3, the label has a colspan of 3 and the cells
        // start at index 3. With a total in column 0, labelSpan stays 0 and no label cell is
        // written.
        if (total) {
            while (labelSpan < n && !l.columns[size_t(labelSpan)].total)
                ++labelSpan;
            if (labelSpan > 0)
                h += QStringLiteral("<td colspan=\"%1\">%2</td>").arg(labelSpan).arg(esc(b.label));
        }
        for (int i = labelSpan; i < n; ++i) {
            const Column& c = l.columns[size_t(i)];
            const QString cls = numeric(c) ? QStringLiteral(" class=\"num\"")
                                           : (c.kind == Kind::Flag ? QStringLiteral(" class=\"flag\"") : QString());
            // One arg call with both values, so a "%2" in the cell's text is not taken for a place
            // to fill.
            h += QStringLiteral("<td%1>%2</td>").arg(cls, esc(doc.cellText(i, b.values[size_t(i)])));
        }
        h += QStringLiteral("</tr>\n");
        spill(false);
    });
    h += QStringLiteral("</tbody>\n</table>\n<footer>%1</footer>\n</body>\n</html>\n").arg(esc(doc.printDateText()));
    // Writes what is left, however short; without it the end of the page would be missing.
    spill(true);
    return written ? QString() : out.errorString();
}

// The result of writeHtml is not passed on; the caller gets what the buffer holds.
QByteArray htmlOf(Document& doc) {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    writeHtml(doc, b);
    return b.data();
}

} // namespace orl::report
