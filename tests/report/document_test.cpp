#include "report/document.h"
#include "report/paint.h"
#include "report_fixture.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace orl;
using namespace orl::report;

namespace {

struct Seen {
    std::vector<Band> bands;
};

Seen walk(Document& d) {
    Seen s;
    d.forEachBand([&](const Band& b) { s.bands.push_back(b); });
    return s;
}

} // namespace

TEST(Document, GroupsSubtotalsAndTheGrandTotal) {
    test::ReportShop shop;
    shop.addSales(6); // MAIN: rows 1,3,5; TST: rows 2,4,6
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    Seen s = walk(d);
    std::vector<BandKind> kinds;
    for (const Band& b : s.bands)
        kinds.push_back(b.kind);
    using K = BandKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::GroupHeader, K::Detail, K::Detail, K::Detail, K::GroupFooter, K::GroupHeader,
                                     K::Detail, K::Detail, K::Detail, K::GroupFooter, K::GrandTotal}));
    EXPECT_EQ(s.bands[0].label, QStringLiteral("店舖：MAIN"));
    EXPECT_EQ(s.bands[4].label, QStringLiteral("MAIN 小計"));
    // MAIN: 10.50 + 31.50 + 52.50 = 94.50, quantities 1 + 3 + 5.
    EXPECT_EQ(d.cellText(4, s.bands[4].values[4]), QStringLiteral("HK$94.50"));
    EXPECT_EQ(d.cellText(3, s.bands[4].values[3]), QStringLiteral("9"));
    EXPECT_FALSE(s.bands[4].values[2].isValid());
    // TST counts from zero again: 21.00 + 42.00 + 63.00, quantities 2 + 4 + 6.
    EXPECT_EQ(s.bands[9].label, QStringLiteral("TST 小計"));
    EXPECT_EQ(d.cellText(4, s.bands[9].values[4]), QStringLiteral("HK$126.00"));
    EXPECT_EQ(d.cellText(3, s.bands[9].values[3]), QStringLiteral("12"));
    // All: 10.50 × 21 = 220.50.
    EXPECT_EQ(d.cellText(4, s.bands[10].values[4]), QStringLiteral("HK$220.50"));
    EXPECT_EQ(s.bands[10].label, QStringLiteral("總計"));
    EXPECT_EQ(d.cellText(0, s.bands[1].values[0]), QStringLiteral("2026.12.27"));
    EXPECT_EQ(d.subtitle(), QStringLiteral("由 2026.12.01 至 2026.12.29"));
}

TEST(Document, TheQueryTakesTheReportStateAsBoundValues) {
    test::ReportShop shop;
    shop.addSales(6);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 28);
    st.dateto = QDate(2026, 12, 28);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    int details = 0;
    d.forEachBand([&](const Band& b) {
        if (b.kind == BandKind::Detail) {
            ++details;
            EXPECT_EQ(b.values[0].toDate(), QDate(2026, 12, 28));
        }
    });
    EXPECT_EQ(details, 2); // rows 2 and 5
}

// Pages laid out one by one hold every band once, in order, whatever page is asked for first.
TEST(Document, PagesLaidOutOnDemandHoldEveryRowOnce) {
    test::ReportShop shop;
    shop.addSales(700);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    const Layout l = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    Document late(shop.db(), l, st);
    Page p7 = late.page(6); // straight to a late page
    Document d(shop.db(), l, st);
    const int pages = d.pageCount();
    ASSERT_GT(pages, 10);
    QStringList refs;
    for (int i = 0; i < pages; ++i) {
        Page p = d.page(i);
        if (i == 6) {
            ASSERT_EQ(p.items.size(), p7.items.size());
            // The same page, but for the count, which was not known yet when page 7 came first.
            for (size_t k = 0; k < p.items.size(); ++k) {
                if (!p.items[k].text.startsWith(QStringLiteral("第 7 頁"))) {
                    EXPECT_EQ(p.items[k].text, p7.items[k].text);
                }
            }
        }
        bool footer = false;
        for (const PageItem& it : p.items) {
            if (it.text.startsWith(QStringLiteral("INV")))
                refs << it.text;
            if (it.text == QStringLiteral("第 %1 頁，共 %2 頁").arg(i + 1).arg(pages))
                footer = true;
            // Nothing runs into the footer.
            if (it.type == PageItem::Type::Text && it.text.startsWith(QStringLiteral("INV"))) {
                EXPECT_LT(it.rect.bottom(), p.size.height() - 30 * unitsPerPoint);
            }
        }
        EXPECT_TRUE(footer) << "page " << i + 1;
    }
    EXPECT_EQ(refs.size(), 700);
    refs.removeDuplicates();
    EXPECT_EQ(refs.size(), 700);
}

TEST(Document, LongTextWrapsInsteadOfBeingCut) {
    test::ReportShop shop;
    shop.addSales(1);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    Page p = d.page(0);
    const PageItem* name = nullptr;
    for (const PageItem& it : p.items)
        if (it.text.contains(QStringLiteral("🍜")))
            name = &it;
    ASSERT_TRUE(name);
    // The control character is shown, not dropped; the line is taller than one row.
    EXPECT_TRUE(name->text.contains(QChar(0x2401)));
    EXPECT_GE(name->rect.height(), 2 * QFontMetricsF(d.font(PageItem::Font::Body)).height());
}

// The report functions a layout calls, with the member lookup's values provided for the report.
TEST(Document, ReportFunctionsRunForEachRow) {
    test::ReportShop shop;
    Database& db = shop.db();
    db.exec(
        "CREATE TABLE IF NOT EXISTS customer (recno INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL DEFAULT '', "
        "contact TEXT NOT NULL DEFAULT '', tel TEXT NOT NULL DEFAULT '', fax TEXT NOT NULL DEFAULT '')");
    db.exec("INSERT INTO customer (code, contact, tel) VALUES ('C001', '陳大文', '9123 4567')");
    db.exec("CREATE TABLE t_bill (recno INTEGER PRIMARY KEY AUTOINCREMENT, cust TEXT NOT NULL DEFAULT '', "
            "inv_date TEXT NOT NULL DEFAULT '', amt INTEGER NOT NULL DEFAULT 0)");
    db.exec(
        "INSERT INTO t_bill (cust, inv_date, amt) VALUES ('C001', '2024-03-05', 1234560000), ('C999', '', 100000000)");
    const char* layout = R"toml(
title = { C = "帳單", E = "Bills", S = "账单" }
before_report = ["CLEAR_TOTAL_CO()"]
before_row = ["GET_CUSTINFO(cust)"]
[query]
sql = "SELECT cust, inv_date, amt, recno FROM t_bill"
order = ["recno"]
[[columns]]
field = "cust"
caption = { C = "客戶", E = "Member", S = "客户" }
[[columns]]
value = "g_contact"
caption = { C = "聯絡人", E = "Contact", S = "联络人" }
[[columns]]
value = "g_total_co"
kind = "integer"
caption = { C = "次數", E = "Count", S = "次数" }
[[columns]]
value = "E_DATE(inv_date)"
caption = { C = "日期", E = "Date", S = "日期" }
[[columns]]
value = "DOLLAR_OUT(amt, 'HK$')"
width = 60
caption = { C = "金額", E = "Amount", S = "金额" }
)toml";
    ReportState st = shop.state();
    st.totalCo = 7; // left from an earlier report: CLEAR_TOTAL_CO starts it again
    Document d(db, parseLayout(QString::fromUtf8(layout), "bills.toml"), st);
    std::vector<Band> rows;
    d.forEachBand([&](const Band& b) { rows.push_back(b); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values[1].toString(), "陳大文");
    EXPECT_EQ(rows[0].values[2].toLongLong(), 1);
    EXPECT_EQ(rows[0].values[3].toString(), "05-Mar-2024");
    EXPECT_EQ(rows[0].values[4].toString(), "SAY HK$  ONE THOUSAND TWO HUNDRED THIRTY FOUR AND FIFTY SIX CENTS ONLY");
    EXPECT_EQ(rows[1].values[1].toString(), ""); // no such member
    EXPECT_EQ(rows[1].values[2].toLongLong(), 2);
    EXPECT_EQ(rows[1].values[4].toString(), "SAY HK$  ONE HUNDRED  ONLY");
    // Drawing a page again does not count the rows twice.
    d.page(0);
    Page again = d.page(0);
    bool two = false;
    for (const PageItem& it : again.items)
        two = two || it.text == "2";
    EXPECT_TRUE(two);
}

TEST(Document, ARowTallerThanAPageContinuesOnTheNext) {
    test::ReportShop shop;
    shop.addSales(3);
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("remark line %1").arg(i);
    shop.db().exec("UPDATE t_sales SET name = ? WHERE recno = 3", {lines.join('\n')});
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    const int pages = d.pageCount();
    ASSERT_GE(pages, 2);
    QStringList printed;
    for (int i = 0; i < pages; ++i) {
        Page p = d.page(i);
        for (const PageItem& it : p.items) {
            if (!it.text.contains(QStringLiteral("remark line")))
                continue;
            printed << it.text.split('\n');
            // Above the footer's rule: nothing runs over it or off the paper.
            EXPECT_LT(it.rect.bottom(), p.size.height() - 30 * unitsPerPoint) << "page " << i + 1;
        }
    }
    EXPECT_EQ(printed, lines);
}

TEST(Document, ASubtotalAfterAPageBreakNamesItsGroup) {
    // The group's last row opens page 2: its subtotal, found when the next group's row is read from
    // page 2's own start, still names the group.
    test::ReportShop shop;
    shop.addSales(1);
    shop.db().exec("DELETE FROM t_sales");
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    const Layout l = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    auto fill = [&](int rows) {
        shop.db().exec("DELETE FROM t_sales");
        for (int i = 0; i < rows; ++i)
            shop.db().exec("INSERT INTO t_sales (shop, inv_date, refno, name, qty, amt) VALUES "
                           "('MAIN', '2026-12-28', ?, 'x', 1, 1000000)",
                           {QStringLiteral("INV%1").arg(i, 8, 10, QChar('0'))});
        shop.db().exec("INSERT INTO t_sales (shop, inv_date, refno, name, qty, amt) VALUES "
                       "('TST', '2026-12-28', 'INVT', 'y', 1, 1000000)");
    };
    fill(200);
    int perPage = 0;
    {
        Document first(shop.db(), l, st);
        for (const PageItem& it : first.page(0).items)
            perPage += it.text.startsWith(QStringLiteral("INV0")) ? 1 : 0;
    }
    ASSERT_GT(perPage, 5);
    fill(perPage + 1);
    Document d(shop.db(), l, st);
    ASSERT_GE(d.pageCount(), 2);
    QStringList labels;
    for (const PageItem& it : d.page(1).items)
        if (it.text.contains(QStringLiteral("小計")))
            labels << it.text;
    EXPECT_EQ(labels, QStringList({QStringLiteral("MAIN 小計"), QStringLiteral("TST 小計")}));
}

TEST(Document, AnOpenBraceInATitleStaysAsItStands) {
    test::ReportShop shop;
    shop.addSales(1);
    Layout l = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    l.title.c = QStringLiteral("銷售 {m.datefrom");
    Document d(shop.db(), l, shop.state());
    EXPECT_EQ(d.title(), QStringLiteral("銷售 {m.datefrom"));
}

namespace {

// A list of t_sales in an order that its index walks, and the same rows summed by name, both kept as
// a snapshot; 'amt' is the amount column and 'refno' the row's number in both.
const char* snapshotList = R"(
title = { C = "銷售明細", E = "Sales Lines", S = "销售明细" }
[query]
sql = "SELECT shop, inv_date, refno, name, amt, recno FROM t_sales"
order = ["shop", "inv_date", "recno"]
snapshot = true
[[columns]]
field = "refno"
caption = { C = "單號", E = "No.", S = "单号" }
[[columns]]
field = "amt"
kind = "amount"
total = true
caption = { C = "金額", E = "Amount", S = "金额" }
)";

const char* snapshotSum = R"(
title = { C = "銷售總表", E = "Sales Summary", S = "销售总表" }
[query]
sql = "SELECT refno, sum(amt) AS amt FROM t_sales GROUP BY refno"
order = ["refno"]
snapshot = true
[[columns]]
field = "refno"
caption = { C = "單號", E = "No.", S = "单号" }
[[columns]]
field = "amt"
kind = "amount"
total = true
caption = { C = "金額", E = "Amount", S = "金额" }
)";

// Every row number a document lists, over every page, and its grand total as printed.
std::pair<QStringList, QString> listed(Document& d) {
    QStringList refs;
    QString total;
    const int pages = d.pageCount();
    for (int i = 0; i < pages; ++i)
        for (const PageItem& it : d.page(i).items)
            if (it.text.startsWith(QStringLiteral("INV")))
                refs << it.text;
    d.forEachBand([&](const Band& b) {
        if (b.kind == BandKind::GrandTotal)
            total = d.cellText(1, b.values[1]);
    });
    return {refs, total};
}

qint64 rowsCopied(Database& db) {
    const QString table =
        db.scalar(
              QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name LIKE 'report_rows_%'"))
            .toString();
    return table.isEmpty() ? -1 : db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
}

} // namespace

// A snapshot keeps the rows it took, whatever another station writes while the pages are counted: a
// changed or deleted row stays as it was read, a row added among the rows already taken does not slip in,
// and the pages and the grand total agree. An indexed list is taken a slice ahead of the pages, so the
// first page of a long report does not wait for every row.
TEST(Document, ASnapshotListKeepsTheRowsItTookAndTakesThemAsThePagesNeedThem) {
    test::ReportShop shop;
    shop.addSales(2600); // more than one slice of the snapshot
    shop.db().exec(QStringLiteral("CREATE INDEX t_sales_order ON t_sales (shop, inv_date)"));
    const Layout l = parseLayout(QString::fromUtf8(snapshotList), "list.toml");
    Document d(shop.db(), l, shop.state());
    const Page first = d.page(0);
    const qint64 taken = rowsCopied(shop.db());
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 2600) << "the first page waited for every row";

    auto other = shop.otherStation();
    other->exec(QStringLiteral("UPDATE t_sales SET amt = amt + 1000000000 WHERE refno = 'INV00000001'"));
    other->exec(QStringLiteral("DELETE FROM t_sales WHERE refno = 'INV00000003'"));
    other->exec(QStringLiteral("INSERT INTO t_sales (shop, inv_date, refno, amt) VALUES ('MAIN', '2026-12-01', "
                               "'INV09999999', 5000000)"));

    const auto [refs, total] = listed(d);
    EXPECT_EQ(refs.size(), 2600);
    EXPECT_FALSE(refs.contains(QStringLiteral("INV09999999")));
    EXPECT_TRUE(refs.contains(QStringLiteral("INV00000003")));
    // 10.50 × (1 + 2 + ... + 2600), as the rows stood when they were taken.
    EXPECT_EQ(total, QStringLiteral("35,503,650.00"));
    const Page again = d.page(0);
    ASSERT_EQ(again.items.size(), first.items.size());
    for (size_t k = 0; k < first.items.size(); ++k) {
        if (!first.items[k].text.startsWith(QStringLiteral("第 1 頁"))) {
            EXPECT_EQ(again.items[k].text, first.items[k].text);
        }
    }
}

// A sum must read every row before its first: it is taken whole, at once, so a row added after the first
// page neither adds a group at the end nor changes a group's sum.
TEST(Document, ASnapshotSumIsTakenWholeWhenTheReportOpens) {
    test::ReportShop shop;
    shop.addSales(2600);
    const Layout l = parseLayout(QString::fromUtf8(snapshotSum), "sum.toml");
    Document d(shop.db(), l, shop.state());
    (void)d.page(0);
    EXPECT_EQ(rowsCopied(shop.db()), 2600);
    auto other = shop.otherStation();
    other->exec(QStringLiteral("INSERT INTO t_sales (refno, amt) VALUES ('INV00002600', 7000000), "
                               "('INV09999999', 5000000)"));
    const auto [refs, total] = listed(d);
    EXPECT_EQ(refs.size(), 2600);
    EXPECT_FALSE(refs.contains(QStringLiteral("INV09999999")));
    EXPECT_EQ(total, QStringLiteral("35,503,650.00"));
}

// A page drawn on its own, from the start remembered before it, is the page the printer gets when every
// page is laid out in one pass; so is a page after the first remembered starts.
TEST(Document, APageDrawnAloneIsThePagePrintedInSequence) {
    test::ReportShop shop;
    shop.addSales(2200);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    const Layout l = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    Document alone(shop.db(), l, st);
    const Page late = alone.page(Document::pagesPerStart * 2 + 3); // before the count has reached it
    Document d(shop.db(), l, st);
    std::vector<Page> printed;
    d.forEachPage([&](const Page& p) {
        printed.push_back(p);
        return true;
    });
    ASSERT_GT(int(printed.size()), Document::pagesPerStart * 2 + 3);
    auto texts = [](const Page& p) {
        QStringList t;
        for (const PageItem& it : p.items)
            if (!it.text.startsWith(QStringLiteral("第 ")))
                t << it.text;
        return t;
    };
    EXPECT_EQ(texts(late), texts(printed[size_t(Document::pagesPerStart * 2 + 3)]));
    for (int i : {0, Document::pagesPerStart - 1, Document::pagesPerStart, Document::pagesPerStart + 1,
                  int(printed.size()) - 1}) {
        const Page p = d.page(i);
        EXPECT_EQ(texts(p), texts(printed[size_t(i)])) << "page " << i + 1;
        EXPECT_EQ(p.items.size(), printed[size_t(i)].items.size()) << "page " << i + 1;
    }
}

namespace {

// Counts the rows a statement visits: the layout's condition calls it for each row the scan reaches.
void countVisit(sqlite3_context* ctx, int, sqlite3_value**) {
    ++*static_cast<qint64*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, 1);
}

} // namespace

// A report read in slices, from its query or into its snapshot, starts each slice where the last one ended:
// the rows it visits are about the rows it lists, not the rows from the period's start again for every slice.
TEST(Document, EachSliceStartsWhereTheLastEnded) {
    for (const bool snapshot : {false, true}) {
        test::ReportShop shop;
        shop.addSales(0);
        shop.db().exec(QStringLiteral("CREATE INDEX t_sales_date ON t_sales (inv_date)"));
        shop.db().exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) INSERT INTO t_sales "
            "(inv_date, refno, amt) SELECT printf('2026-12-%02d %06d', 1 + i % 28, i), printf('INV%08d', i), i FROM "
            "n"));
        qint64 visited = 0;
        shop.db().raw().createFunction("visit", 1, false, &visited, countVisit);
        const char* toml = R"toml(
title = { C = "銷售明細", E = "Sales Lines", S = "销售明细" }
[query]
sql = "SELECT inv_date, refno, amt, recno FROM t_sales WHERE inv_date >= ? AND visit(recno)"
params = ["m.datefrom"]
order = ["inv_date", "recno"]
snapshot = %1
[[columns]]
field = "refno"
caption = { C = "單號", E = "No.", S = "单号" }
)toml";
        const Layout l = parseLayout(QString::fromUtf8(toml).arg(snapshot ? "true" : "false"), "slices.toml");
        ReportState st = shop.state();
        st.datefrom = QDate(2026, 12, 1);
        RowSource source(shop.db(), l, st);
        qint64 rows = 0;
        QVariantList after;
        for (;;) {
            const std::vector<Record> slice = source.slice(after, 500);
            rows += qint64(slice.size());
            if (slice.size() < 500)
                break;
            after = source.keyOf(slice.back());
        }
        EXPECT_EQ(rows, 6000) << "snapshot " << snapshot;
        EXPECT_LT(visited, 2 * rows) << "snapshot " << snapshot;
    }
}
