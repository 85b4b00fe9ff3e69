/*
 * Writes a report into an Excel workbook with one sheet: captions in row 0 and one row below for
 * each band. Numbers and dates are stored as typed cells with a number format, so that they can be
 * calculated with, and other values as text. libxlsxwriter builds the file in a temporary folder
 * when the workbook is closed; it is then read back into the caller's array, and the folder
 * disappears on return.
 */
#include "report/export.h"

#include "report/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace orl::report {

namespace {

bool numeric(const Column& c) {
    return c.kind == Kind::Amount || c.kind == Kind::Decimal || c.kind == Kind::Integer;
}

// The cell format of a number: grouped, its decimals, the currency written before it.
std::string numberFormat(const Column& c) {
    // For two places and the currency "HK$" the result is "HK$"#,##0.00;-"HK$"#,##0.00, where the
    // part after the semicolon is for negative numbers and puts the minus before the currency. The
    // quotes make Excel take the currency as plain text. Integers ignore places.
    std::string f = "#,##0";
    if (c.kind != Kind::Integer && c.places > 0)
        f += "." + std::string(size_t(c.places), '0');
    if (!c.currency.isEmpty())
        f = "\"" + c.currency.toStdString() + "\"" + f;
    return f + ";-" + f;
}

// Excel refuses these characters in a sheet name and names longer than 31. Trimming comes after
// the cut, so a space left at the end by the cut goes too, and a title with nothing left becomes
// "Report".
std::string sheetName(const QString& title) {
    QString s;
    for (QChar c : title)
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.unicode() >= 0x20)
            s += c;
    s = s.left(31).trimmed();
    return (s.isEmpty() ? QStringLiteral("Report") : s).toStdString();
}

// Excel's header and footer codes treat & as a command.
std::string headerText(const QString& s) {
    return QString(s).replace('&', QStringLiteral("&&")).toStdString();
}

} // namespace

std::optional<QString> xlsxOf(Document& doc, QByteArray& out) {
    const Layout& l = doc.layout();
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return QStringLiteral("no temporary folder: %1").arg(tmp.errorString());
    const QString path = tmp.filePath(QStringLiteral("report.xlsx"));
    const QByteArray path8 = QFile::encodeName(path);
    lxw_workbook_options opts{};
    // With this off, the library holds the cells in memory until the workbook is closed.
    opts.constant_memory = LXW_FALSE;
    QByteArray tmpDir = QFile::encodeName(tmp.path());
    // opts keeps a bare pointer, so tmpDir must live as long as the workbook is in use.
    opts.tmpdir = tmpDir.data();
    lxw_workbook* wb = workbook_new_opt(path8.constData(), &opts);
    if (!wb)
        return QStringLiteral("the workbook cannot be started");
    const std::string name = sheetName(doc.title());
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());

    const std::string fontName = doc.lang() == QLatin1String("S") ? "Noto Sans CJK SC" : "Noto Sans CJK HK";
    // The workbook owns the formats made here and frees them on close. The vertical alignment set
    // here stays when a horizontal one is set later.
    auto base = [&](bool bold) {
        lxw_format* f = workbook_add_format(wb);
        format_set_font_name(f, fontName.c_str());
        format_set_font_size(f, 10);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (bold)
            format_set_bold(f);
        return f;
    };
    lxw_format* head = base(true);
    format_set_bg_color(head, 0xE8ECF2);
    format_set_bottom(head, LXW_BORDER_THIN);
    lxw_format* headNum = base(true);
    format_set_bg_color(headNum, 0xE8ECF2);
    format_set_bottom(headNum, LXW_BORDER_THIN);
    format_set_align(headNum, LXW_ALIGN_RIGHT);
    lxw_format* text = base(false);
    format_set_text_wrap(text);
    lxw_format* group = base(true);

    const size_t n = l.columns.size();
    // Two formats for each column, because a format belongs to a whole cell: plain for detail
    // rows, bold with a line above for totals.
    std::vector<lxw_format*> cellFmt(n), totalFmt(n);
    for (size_t i = 0; i < n; ++i) {
        const Column& c = l.columns[i];
        for (int t = 0; t < 2; ++t) {
            lxw_format* f = base(t == 1);
            if (t == 1)
                format_set_top(f, LXW_BORDER_THIN);
            if (numeric(c)) {
                format_set_num_format(f, numberFormat(c).c_str());
            } else if (c.kind == Kind::Date) {
                format_set_num_format(f, "yyyy.mm.dd");
                format_set_align(f, LXW_ALIGN_LEFT);
            } else if (c.kind == Kind::DateTime) {
                format_set_num_format(f, "yyyy.mm.dd hh:mm:ss AM/PM");
                format_set_align(f, LXW_ALIGN_LEFT);
            } else if (c.kind == Kind::Flag) {
                format_set_align(f, LXW_ALIGN_CENTER);
            } else {
                format_set_text_wrap(f);
            }
            (t == 0 ? cellFmt : totalFmt)[i] = f;
        }
        // Wide enough for the heading: a Chinese character takes two widths.
        const QString heading = c.caption.in(doc.lang());
        // "Amount" needs 2 + 6 * 1.1 = 8.6. If the layout width is 8, its share is 7.2, and the
        // heading decides.
        double headingWidth = 2;
        for (QChar ch : heading)
            headingWidth += ch.unicode() >= 0x2e80 ? 2.1 : 1.1;
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), std::max({6.0, c.width * 0.9, headingWidth}), nullptr);
        const std::string caption = heading.toStdString();
        worksheet_write_string(ws, 0, lxw_col_t(i), caption.c_str(), numeric(c) ? headNum : head);
    }
    // Row 0 stays in view while scrolling and is printed again at the top of each page.
    worksheet_freeze_panes(ws, 1, 0);
    worksheet_repeat_rows(ws, 0, 0);
    worksheet_set_paper(ws, l.paper == QLatin1String("A5") ? 11 : (l.paper == QLatin1String("Letter") ? 1 : 9));
    if (l.landscape)
        worksheet_set_landscape(ws);
    // One page wide and as many pages long as needed.
    worksheet_fit_to_pages(ws, 1, 0);
    const QStringList company = doc.companyLines();
    // &C centres the text, and &B switches bold on for the company name and off again before the
    // title.
    const std::string header = "&C&B" + headerText(company.value(0)) + "\n&B" + headerText(doc.title());
    worksheet_set_header(ws, header.c_str());
    QString pages = doc.pageText(1, 1);
    // The two 1s of the sample wording are cut out and replaced by Excel's codes for the page
    // number and the page count. The pieces around them are escaped one by one, so that &P and &N
    // themselves stay commands.
    const int first = pages.indexOf('1'), second = pages.indexOf('1', first + 1);
    const std::string footer = "&L" + headerText(doc.printDateText()) + "&R" + headerText(pages.left(first)) + "&P" +
                               headerText(pages.mid(first + 1, second - first - 1)) + "&N" +
                               headerText(pages.mid(second + 1));
    worksheet_set_footer(ws, footer.c_str());

    // Captions take row 0. writeValue uses row by reference, so it writes into the current row,
    // and row must not move on until the band is finished.
    lxw_row_t row = 1;
    auto writeValue = [&](lxw_col_t col, const Column& c, const QVariant& v, lxw_format* f, int i) {
        if (!v.isValid())
            return;
        if (numeric(c)) {
            // A decimal is turned to text with the column's places and then to a double, so the
            // cell holds the value at the column's precision: with 2 places, a number such as
            // 1234.50.
            const double d =
                c.kind == Kind::Integer ? double(v.toLongLong()) : v.value<Decimal>().toString(c.places).toDouble();
            // The number format adds grouping and currency; the cell holds the bare number.
            worksheet_write_number(ws, row, col, d, f);
        } else if (c.kind == Kind::Date && v.toDate().isValid()) {
            const QDate d = v.toDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(ws, row, col, &dt, f);
        } else if (c.kind == Kind::DateTime && v.toDateTime().isValid()) {
            const QDateTime t = v.toDateTime();
            lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                            t.time().hour(), t.time().minute(), double(t.time().second())};
            worksheet_write_datetime(ws, row, col, &dt, f);
        } else {
            // Text as it is stored: control characters are kept by the format's own escapes.
            QString s = c.kind == Kind::Text ? v.toString() : doc.cellText(i, v);
            // Excel holds at most 32767 characters in a cell.
            const std::string u = s.left(32767).toStdString();
            if (!u.empty())
                worksheet_write_string(ws, row, col, u.c_str(), f);
        }
    };
    doc.forEachBand([&](const Band& b) {
        // The heading goes into column 0 alone, and the return comes before b.values is read.
        if (b.kind == BandKind::GroupHeader) {
            const std::string s = b.label.toStdString();
            worksheet_write_string(ws, row, 0, s.c_str(), group);
            ++row;
            return;
        }
        const bool total = b.kind != BandKind::Detail;
        // Blank cells with the total format carry the line above across the columns before the
        // first total. The label is written after them, as it replaces the blank in column 0.
        if (total) {
            size_t first = 0;
            while (first < n && !l.columns[first].total)
                ++first;
            const std::string s = b.label.toStdString();
            for (size_t i = 0; i < first; ++i)
                worksheet_write_blank(ws, row, lxw_col_t(i), totalFmt[i]);
            if (first > 0)
                worksheet_write_string(ws, row, 0, s.c_str(), totalFmt[0]);
        }
        // Runs over the label columns too. The label stays because writeValue leaves a cell alone
        // when the value is invalid; a valid value in column 0 would replace it.
        for (size_t i = 0; i < n; ++i)
            writeValue(lxw_col_t(i), l.columns[i], b.values[i], total ? totalFmt[i] : cellFmt[i], int(i));
        ++row;
    });
    (void)text;
    // The file is written here, and the workbook with its formats is freed, even on an error; wb
    // must not be used afterwards.
    lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(e));
    // f is destroyed before tmp, so the file is closed when the folder is removed. On the earlier
    // error returns out is left as it was.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    out = f.readAll();
    return std::nullopt;
}

} // namespace orl::report
