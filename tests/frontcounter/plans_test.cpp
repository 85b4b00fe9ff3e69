// The till's reads on a file the size of a shop that has traded for years, with and without the
// planner's statistics: each is bounded by an index (the shop's watch fails any statement that reads a
// growing table from end to end), and each finds what it should.

#include "frontcounter/libs/counter.h"
#include "frontcounter/libs/counter_screens.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/output.h"
#include "rules/bills.h"
#include "rules/breakdown.h"
#include "rules/counter_numbering.h"
#include "rules/orders.h"
#include "store/table.h"
#include "support/fixture.h"
#include "support/plans.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sqlite3.h>

using namespace orl;

namespace {

constexpr int Bills = 20000;

// Bills of one type over a year, a member on one bill in five, three lines each; a few customer orders;
// goods, stock movements and log rows in proportion.
void addYears(Database& db) {
    Transaction tx(db);
    auto run = [&](const char* sql) { db.exec(QString::fromLatin1(sql), {Bills}); }; // ?1: the bills
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, cust_code, total_amt, inv_amt, f_cmp) "
        "SELECT printf('INV%08d', i), printf('K%08d', i), 'I', "
        "datetime('2026-12-29 20:00:00', printf('-%d minutes', (?1 - i) * 26)), 'MAIN', "
        "CASE WHEN i % 5 = 0 THEN printf('M%04d', i % 400) ELSE '' END, 114000000, 114000000, 1 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 * 3) "
        "INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, amt) "
        "SELECT printf('INV%08d', (i + 2) / 3), printf('K%08d', (i + 2) / 3), printf('%06d', 100000 + i % 2000), "
        "'貨品', 1000000, 38000000 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 / 400) "
        "INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, f_cmp) "
        "SELECT printf('ORD%06d', i), printf('O%08d', i), 'O', '2026-12-20 12:00:00', 'MAIN', i % 2 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 / 10) "
        "INSERT INTO goods (code, name, barcode, price) "
        "SELECT printf('%06d', 100000 + i), '貨品 ' || i, printf('489%010d', i), 38000000 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 / 50) "
        "INSERT INTO customer (code, name, tel) SELECT printf('M%04d', i), '會員 ' || i, '2123' || i FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 * 3) "
        "INSERT INTO g_history (refno, prod_code, date, qty, inoutflag, shop) "
        "SELECT printf('INV%08d', (i + 2) / 3), printf('%06d', 100000 + i % 2000), '2026-06-01', 1000000, 'O', "
        "'MAIN' FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO logfile (user_id, action, action_time) "
        "SELECT 'ADMIN', 'SETTLE', datetime('2026-01-01', printf('+%d minutes', i)) FROM n");
    tx.commit();
}

bills::SettleInput aBill(const QString& templ) {
    bills::SettleInput in;
    bills::Line l;
    l.prodCode = QStringLiteral("100001");
    l.prodName = QStringLiteral("貨品");
    l.qty = l.unitQty = Decimal::fromInt(1);
    l.unitPrice = l.amt = Decimal::fromInt(38);
    in.lines.push_back(l);
    in.header.custCode = QStringLiteral("M0005");
    in.payAmt = Decimal::fromInt(38);
    in.templ = templ;
    return in;
}

// The till's reads, each checked by the watch on `db` as it is first prepared.
void tillReads(Database& db, const Station& st, int settledBefore) {
    const QDate today(2026, 12, 29);
    const int top = Bills + settledBefore; // the highest bill number stored
    // The receipt picker: yesterday's and today's live bills.
    const auto recent = bills::recentBills(db, today);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front().refno, QString("INV%1").arg(top, 8, 10, QChar('0')));
    EXPECT_LT(recent.size(), size_t(200));
    // The open orders of the order picker.
    EXPECT_EQ(orders::openOrders(db).size(), size_t(Bills / 400 / 2));
    // A member's history: newest first, only the member's.
    const auto history = bills::history(db, QStringLiteral("M0005"));
    ASSERT_FALSE(history.empty());
    EXPECT_GE(history.front().invDate, history.back().invDate);
    // The receipt of a bill, as the till prints it.
    const auto located = report::findLayout(report::layoutFolder(), QStringLiteral("rs_settle_c"));
    ASSERT_TRUE(located);
    report::ReportState state = report::ReportState::forStation(st);
    state.printfrom = QStringLiteral("INV00000777");
    report::Document receipt(db, report::readLayout(located->path), state);
    int lines = 0;
    receipt.forEachBand([&](const report::Band& b) { lines += b.kind == report::BandKind::Detail; });
    EXPECT_EQ(lines, 3);
    EXPECT_TRUE(bills::loadSettled(db, QStringLiteral("INV00000777")).has_value());
    // A number after a crash that left the template far behind, found by one read of the highest stored
    // number and one probe of the number after it, not a probe for each number issued; and a settle that
    // stores it.
    {
        // (Once before counting, so that the watch's own look at each new statement is not counted.)
        (void)counternumbers::draw(db, QStringLiteral("ar_invoice"), QStringLiteral("INV00000000"), today);
        int statements = 0;
        sqlite3_trace_v2(
            db.raw().getHandle(), SQLITE_TRACE_STMT,
            [](unsigned, void* n, void*, void*) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &statements);
        const auto drawn = counternumbers::draw(db, QStringLiteral("ar_invoice"), QStringLiteral("INV00000000"), today);
        sqlite3_trace_v2(db.raw().getHandle(), 0, nullptr, nullptr);
        EXPECT_EQ(drawn.number, QString("INV%1").arg(top + 1, 8, 10, QChar('0')));
        EXPECT_LE(statements, 2);
    }
    const bills::Context ctx{QStringLiteral("ADMIN"), QStringLiteral("MAIN"), QStringLiteral("HK$"),
                             QDateTime(today, QTime(20, 30))};
    const auto settled = bills::settle(db, ctx, aBill(QStringLiteral("INV00000000")));
    ASSERT_EQ(settled.result, bills::Result::Done) << settled.message.toStdString();
    EXPECT_EQ(settled.refno, QString("INV%1").arg(top + 1, 8, 10, QChar('0')));
    // Lists of the growing tables: opening, End and a record found, by key.
    for (const auto& [table, order] : std::vector<std::pair<QString, QStringList>>{{"ar_invoice", {"refno"}},
                                                                                   {"goods", {"code"}},
                                                                                   {"goods", {"name"}},
                                                                                   {"customer", {"code"}},
                                                                                   {"logfile", {"action_time"}}}) {
        Table t(db, table);
        t.setOrder(order);
        auto first = t.rows(nullptr, true, 64);
        ASSERT_FALSE(first.empty()) << table.toStdString();
        auto last = t.rows(nullptr, false, 64);
        ASSERT_FALSE(last.empty()) << table.toStdString();
        EXPECT_FALSE(t.rows(&first.back(), true, 64).empty()) << table.toStdString();
        EXPECT_FALSE(t.rows(&last.front(), false, 32).empty()) << table.toStdString();
        EXPECT_TRUE(t.goTo(last.back().recno())) << table.toStdString();
    }
}

} // namespace

TEST(Plans, TheTillsReadsAreBoundedByIndexesWithAndWithoutStatistics) {
    test::TempShop shop;
    addYears(shop.db());
    test::watchPlans(shop.db());
    {
        SCOPED_TRACE("no statistics");
        tillReads(shop.db(), shop.station(), 0);
    }
    // Statistics of this shape: one type on nearly every bill, a member on few.
    shop.db().analyze();
    auto other = shop.otherStation();
    test::watchPlans(*other);
    {
        SCOPED_TRACE("statistics of a shop that has traded for years");
        tillReads(*other, shop.station(), 1);
    }
}

// Every screen of the counter's table opens on a shop that has traded for years and reads the growing
// tables by their indexes (a screen added to the table later is held to it too).
TEST(Plans, EveryCounterScreenOpensReadingTheGrowingTablesByIndexes) {
    test::TempShop shop;
    shop.addUser("ADMIN", "secret", 127, true);
    addYears(shop.db());
    fc::Counter c(Station{shop.db(), DataFolder::at(shop.root()), shop.clock(), nullptr});
    fc::loadShop(c);
    c.station.user = c.userName = QStringLiteral("ADMIN");
    Database& db = shop.db();
    QString screen;
    std::set<std::pair<QString, QString>> found; // screen, statement
    db.setPrepareWatch([&](const QString& sql) {
        if (!test::unboundedReads(db, sql).isEmpty())
            found.emplace(screen, sql);
    });
    for (const auto& [name, make] : fc::screens()) {
        screen = name;
        std::unique_ptr<QDialog> d(fc::createScreen(name, c));
        ASSERT_NE(d, nullptr) << name.toStdString();
        d->show();
        QApplication::processEvents();
        d->close();
    }
    db.setPrepareWatch({});
    for (const auto& [name, sql] : found)
        ADD_FAILURE() << name.toStdString() << ": " << sql.toStdString();
}

// The watch itself: it names a read of a growing table from end to end and lets an indexed one pass.
TEST(Plans, TheWatchTellsAScanFromASearch) {
    test::TempShop shop;
    EXPECT_FALSE(test::unboundedReads(shop.db(), "SELECT * FROM ar_invoice WHERE total_amt > ?").isEmpty());
    EXPECT_FALSE(test::unboundedReads(shop.db(), "SELECT count(*) FROM goods").isEmpty());
    EXPECT_FALSE(test::unboundedReads(shop.db(), "SELECT h.refno FROM ar_invoice h JOIN ar_invtran l ON "
                                                 "l.unicode = h.unicode WHERE l.amt > 0")
                     .isEmpty());
    EXPECT_FALSE(
        test::unboundedReads(shop.db(), "SELECT * FROM goods WHERE price > ? ORDER BY price DESC LIMIT 64").isEmpty());
    EXPECT_TRUE(test::unboundedReads(shop.db(), "SELECT * FROM ar_invoice WHERE refno = ?").isEmpty());
    EXPECT_TRUE(test::unboundedReads(shop.db(), "SELECT * FROM goods ORDER BY code, recno LIMIT 64").isEmpty());
    EXPECT_TRUE(test::unboundedReads(shop.db(), "SELECT * FROM department").isEmpty()); // a table that stays small
    // An index on a one-valued column bounds nothing.
    shop.db().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO ar_invoice (refno, type) SELECT 'X' || i, 'I' FROM n");
    shop.db().exec("CREATE INDEX one_valued ON ar_invoice (type)");
    EXPECT_FALSE(test::unboundedReads(shop.db(), "SELECT * FROM ar_invoice WHERE type = ?").isEmpty());
}
