// The report writer's figures, against plain Qt and bare SQLite in the same run.
//   1. A 50-page list of 2,500 rows, layout to PDF, within 3x of drawing the same rows into a PDF with Qt alone.
//   2. At 50,000, 500,000 and 5,000,000 bills, over the whole history: the bill record report's first page in the
//      preview (its snapshot taken as the pages need it) under 0.3 s, beside bare SQLite reading the same first
//      slice; the goods sales analysis's first page within 1.5x of bare SQLite computing the same sums; and the
//      preview of the bill record report under 150 MB while it counts every page. Each figure names its growth
//      from the size before it.

#include "base/clock.h"
#include "bench.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"
#include "report/source.h"
#include "rules/newfolder.h"
#include "rules/shop.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace orl;

namespace {

const char* listLayout = R"(
title = { C = "貨品列表", E = "Goods List", S = "货品列表" }
font_size = 7
[query]
sql = "SELECT code, name, unit, qty, amt, recno FROM b_goods"
order = ["code", "recno"]
[[columns]]
field = "code"
width = 14
caption = { C = "編號", E = "Code", S = "编号" }
[[columns]]
field = "name"
width = 40
caption = { C = "名稱", E = "Name", S = "名称" }
[[columns]]
field = "unit"
width = 10
caption = { C = "單位", E = "Unit", S = "单位" }
[[columns]]
field = "qty"
kind = "integer"
width = 12
caption = { C = "數量", E = "Qty", S = "数量" }
[[columns]]
field = "amt"
kind = "amount"
width = 18
total = true
caption = { C = "金額", E = "Amount", S = "金额" }
)";

// The same rows straight into a PDF with Qt alone: one query, one line of text a cell.
double plainQt(Database& db, const report::Document& d) {
    QElapsedTimer t;
    t.start();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setResolution(288);
    QPainter p(&pdf);
    const QFont body = d.font(report::PageItem::Font::Body);
    p.setFont(body);
    const double rowH = QFontMetricsF(body).height() + 20;
    const double widths[] = {14, 40, 10, 12, 18};
    double y = 200;
    for (const Record& r :
         db.query(QStringLiteral("SELECT code, name, unit, qty, amt FROM b_goods ORDER BY code, recno"))) {
        if (y + rowH > 3100) {
            pdf.newPage();
            y = 200;
        }
        double x = 136;
        const QString cells[] = {r.text("code"), r.text("name"), r.text("unit"), QString::number(r.integer("qty")),
                                 r.decimal("amt").toDisplay(2)};
        for (int i = 0; i < 5; ++i) {
            const double w = widths[i] * 21;
            p.drawText(QRectF(x, y, w - 20, rowH), i >= 3 ? Qt::AlignRight : Qt::AlignLeft, cells[i]);
            x += w;
        }
        y += rowH;
    }
    p.end();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

namespace orl::bench {
namespace {

// The layout's query with the report's values, in the report's order, stepped by bare SQLite up to `limit` rows
// (every row when 0), each value taken into the program.
double bareRead(const QString& path, const report::Layout& l, const report::ReportState& s, int limit) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString sql = QStringLiteral("SELECT * FROM (%1) AS q ORDER BY %2").arg(l.sql, l.order.join(QStringLiteral(", ")));
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    const QByteArray text = sql.toUtf8();
    qint64 sink = 0;
    const double ms = bestOf(3, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
        int i = 1;
        for (const QString& p : l.params)
            sqlite3_bind_text(st, i++, s.value(p).value_or(QVariant(QString())).toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sink += sqlite3_column_type(st, c) == SQLITE_INTEGER
                            ? sqlite3_column_int64(st, c)
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c))
                                  .size();
        sqlite3_finalize(st);
    });
    sqlite3_close(db);
    (void)sink;
    return ms;
}

// A layout's first page shown in the preview, from the moment the report is opened.
double firstPage(Database& db, const report::Layout& l, const report::ReportState& s) {
    QElapsedTimer t;
    t.start();
    report::PreviewWindow w(std::make_unique<report::Document>(db, l, s));
    w.show();
    QApplication::processEvents();
    w.view()->viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

QString billsText(int bills) {
    return QLocale(QLocale::English).toString(bills);
}

// "x1.05 of 500,000" beside a figure, from the same figure at the size before.
QString growth(double now, double before, int beforeBills) {
    return before > 0 ? QStringLiteral(", x%1 of %2").arg(now / before, 0, 'f', 2).arg(billsText(beforeBills))
                      : QString();
}

std::vector<Figure> growthFigures() {
    std::vector<Figure> out;
    const QString folder = report::layoutFolder();
    const report::Layout record = report::readLayout(report::findLayout(folder, QStringLiteral("AR_INV_RECORD"))->path);
    const report::Layout sales = report::readLayout(report::findLayout(folder, QStringLiteral("product_sales"))->path);
    double lastRecord = 0, lastSales = 0, lastMemory = 0;
    int lastBills = 0;
    for (int bills : growthSizes) {
        const DataFolder shop = benchShop(bills);
        auto db = openDataFolder(shop);
        SystemClock clock;
        Station st{*db, shop, clock, nullptr};
        shop::loadFirst(st);
        // The whole history of every shop and member.
        report::ReportState s = report::ReportState::forStation(st);
        s.datefrom = QDate(1990, 1, 1);
        s.dateto = QDate::currentDate();
        s.printfrom = QString();
        s.printto = QStringLiteral("ALL");
        s.from1 = QStringLiteral("ALL");
        const QString size = billsText(bills);

        double ours = 1e18;
        for (int round = 0; round < 3; ++round)
            ours = std::min(ours, firstPage(*db, record, s));
        double bare = bareRead(db->path(), record, s, report::RowSource::copySlice);
        out.push_back({QStringLiteral("bill record, whole history, first page, %1 bills%2")
                           .arg(size, growth(ours, lastRecord, lastBills)),
                       ours, bare, QStringLiteral("under 300 ms"), ours < 300});
        lastRecord = ours;

        report::ReportState all = s;
        all.printfrom = QStringLiteral("ALL");
        ours = 1e18;
        for (int round = 0; round < 3; ++round)
            ours = std::min(ours, firstPage(*db, sales, all));
        bare = bareRead(db->path(), sales, all, 0);
        out.push_back({QStringLiteral("goods sales analysis, whole history, first page, %1 bills%2")
                           .arg(size, growth(ours, lastSales, lastBills)),
                       ours, bare, QStringLiteral("1.5x bare SQLite"), ours <= 1.5 * bare});
        lastSales = ours;

        // The bill record report's preview while it counts every page, and the last page shown.
        {
            const double before = residentMb();
            QElapsedTimer t;
            t.start();
            report::PreviewWindow w(std::make_unique<report::Document>(*db, record, s));
            w.show();
            QApplication::processEvents();
            const double peak = countEveryPage(w);
            const double grew = peak - before;
            out.push_back({QStringLiteral("bill record preview, %1 pages counted, %2 MB more, %3 bills%4")
                               .arg(w.view()->pagesKnown())
                               .arg(qRound(grew))
                               .arg(size, growth(double(t.elapsed()), lastMemory, lastBills)),
                           double(t.elapsed()), 0, QStringLiteral("memory under 150 MB"), grew < 150});
            lastMemory = double(t.elapsed());
        }
        lastBills = bills;
        for (size_t i = out.size() - 3; i < out.size(); ++i)
            std::fprintf(stderr, "bench: %s %.1f ms\n", qPrintable(out[i].name), out[i].ours_ms);
    }
    return out;
}

} // namespace

std::vector<Figure> reportFigures() {
    std::vector<Figure> figures;
    QTemporaryDir dir;
    auto db = makeDataFolder(DataFolder::at(dir.path()));

    // 1. Layout to PDF against Qt alone.
    db->exec("CREATE TABLE b_goods (recno INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL DEFAULT '', "
             "name TEXT NOT NULL DEFAULT '', unit TEXT NOT NULL DEFAULT '', qty INTEGER NOT NULL DEFAULT 0, "
             "amt INTEGER NOT NULL DEFAULT 0) STRICT");
    db->exec("CREATE INDEX b_goods_code ON b_goods (code)");
    db->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
        "INSERT INTO b_goods (code, name, unit, qty, amt) SELECT printf('%06d', i), '燒味雙拼飯 ' || i, '碟', i % 40, "
        "i * 1234500 FROM n");
    report::ReportState st;
    st.coName = QStringLiteral("金滿樓燒味茶餐廳有限公司");
    st.printDate = QDate::currentDate();
    const report::Layout list = report::parseLayout(QString::fromUtf8(listLayout), "goods_list.toml");
    double best = 1e18, bestPlain = 1e18;
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        report::Document d(*db, list, st);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        report::writePdf(d, out);
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        pages = d.pageCount();
        bestPlain = std::min(bestPlain, plainQt(*db, d));
    }
    figures.push_back({QStringLiteral("report: 2,500 rows (%1 pages) to PDF").arg(pages), best, bestPlain,
                       QStringLiteral("3x drawing the rows with Qt alone"), best <= 3 * bestPlain});

    for (Figure& f : growthFigures())
        figures.push_back(f);
    return figures;
}

} // namespace orl::bench
