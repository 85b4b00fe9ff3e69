// The report writer's figures, against plain Qt in the same run.
//   1. A 50-page list of 2,500 rows, layout to PDF, within 3x of drawing the same rows into a PDF with Qt alone.
//   2. The preview of a report over 500,000 bills shows its first page in under 0.3 s,
//      and the preview stays under 200 MB while it counts every page.

#include "bench.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/paint.h"
#include "report/preview/preview.h"
#include "rules/newfolder.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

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

const char* billLayout = R"(
title = { C = "發票記錄", E = "Bills", S = "发票记录" }
[query]
sql = "SELECT shop, inv_date, refno, cust, amt, recno FROM b_bills"
order = ["shop", "inv_date", "recno"]
[[groups]]
field = "shop"
caption = { C = "店舖：{shop}", E = "Shop: {shop}", S = "店铺：{shop}" }
[[columns]]
field = "inv_date"
kind = "date"
width = 14
caption = { C = "日期", E = "Date", S = "日期" }
[[columns]]
field = "refno"
width = 16
caption = { C = "單號", E = "No.", S = "单号" }
[[columns]]
field = "cust"
width = 40
caption = { C = "客戶", E = "Member", S = "客户" }
[[columns]]
field = "amt"
kind = "amount"
total = true
width = 18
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

    // 2. Preview over 500,000 bills.
    db->exec("CREATE TABLE b_bills (recno INTEGER PRIMARY KEY AUTOINCREMENT, shop TEXT NOT NULL DEFAULT '', "
             "inv_date TEXT NOT NULL DEFAULT '', refno TEXT NOT NULL DEFAULT '', cust TEXT NOT NULL DEFAULT '', "
             "amt INTEGER NOT NULL DEFAULT 0) STRICT");
    db->exec("CREATE INDEX b_bills_order ON b_bills (shop, inv_date)");
    db->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
        "INSERT INTO b_bills (shop, inv_date, refno, cust, amt) SELECT CASE i % 3 WHEN 0 THEN 'MAIN' WHEN 1 THEN 'TST' "
        "ELSE 'KLN' END, date('2026-01-01', '+' || (i % 360) || ' days'), printf('INV%08d', i), '陳大文 ' || (i % "
        "977), "
        "(i % 500) * 1000000 + 500000 FROM n");
    const double before = residentMb();
    QElapsedTimer t;
    t.start();
    auto doc =
        std::make_unique<report::Document>(*db, report::parseLayout(QString::fromUtf8(billLayout), "bills.toml"), st);
    report::PreviewWindow w(std::move(doc));
    w.show();
    QApplication::processEvents();
    w.view()->viewport()->repaint();
    const double first = double(t.nsecsElapsed()) / 1e6;
    figures.push_back({QStringLiteral("report: preview of 500,000 bills, first page"), first, 0,
                       QStringLiteral("under 300 ms"), first < 300});
    double peak = residentMb();
    while (!w.view()->countDone()) {
        QApplication::processEvents();
        peak = std::max(peak, residentMb());
    }
    w.view()->showPage(w.view()->pagesKnown() - 1);
    w.view()->viewport()->repaint();
    peak = std::max(peak, residentMb());
    const double grew = peak - before;
    figures.push_back({QStringLiteral("report: the same preview counting %1 pages, %2 MB more")
                           .arg(w.view()->pagesKnown())
                           .arg(qRound(grew)),
                       double(t.elapsed()), 0, QStringLiteral("memory under 200 MB"), grew < 200});
    return figures;
}

} // namespace orl::bench
