/*
 * Exercises the life of a bill against a real store: settling, changing, cancelling, holding,
 * listing and the stock postings underneath. Till supplies two goods with no stock, line and
 * newBill build the input, and the tests read the tables back to see that header, lines, movements
 * and quantities moved together. Several tests open a second station on the same database to bring
 * in locks, cancellations and parallel postings. Others make a write fail and expect the tables to
 * look as they did before the call.
 */
#include "rules/amounts.h"
#include "rules/bills.h"
#include "rules/stock.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace orl;

namespace {

Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

// Quantities and prices are stored as whole millionths, so 48000000 is a price of 48. No
// goods_stock rows exist at the start, so the first posting for a shop has to create its row.
struct Till : test::TempShop {
    Till() {
        db().exec("INSERT INTO goods (code, name, unit, unit_qty, price, qty) VALUES "
                  "('000101', '叉燒飯', '碗', 1000000, 48000000, 0), ('000102', '凍檸茶', '杯', 1000000, 18000000, 0)");
    }
    // The time is taken when this is called, so a test that moves the clock must do so before
    // asking for the context.
    bills::Context ctx() { return {"ADMIN", "MAIN", "HK$", clock().now()}; }
    Decimal goodsQty(const char* code) {
        return Decimal::fromMillionths(db().scalar("SELECT qty FROM goods WHERE code = ?", {code}).toLongLong());
    }
    Decimal shopQty(const char* code, const char* shop = "MAIN") {
        return Decimal::fromMillionths(
            db().scalar("SELECT qty FROM goods_stock WHERE code = ? AND shop = ?", {code, shop}).toLongLong());
    }
    qint64 count(const char* sql) { return db().scalar(sql).toLongLong(); }
};

// The amount is given, not worked out from quantity and price, so a test can pass one already
// rounded, such as 24.7 for 2 x 12.34 = 24.68.
bills::Line line(const char* code, const char* qty, const char* price, const char* amt) {
    bills::Line l;
    l.prodCode = code;
    l.prodName = code;
    l.qty = D(qty);
    l.unitPrice = D(price);
    l.unitQty = D("1");
    l.amt = D(amt);
    return l;
}

bills::SettleInput newBill(std::vector<bills::Line> lines, const char* templ = "INV0000") {
    bills::SettleInput in;
    in.lines = std::move(lines);
    in.templ = templ;
    // Only the amount due is rounded to one decimal; the line amounts stay as given. With no lines
    // it comes to 0.
    in.payAmt = (bills::liveTotal(in.lines) - in.header.discAmt).rounded(1);
    in.header.paid1 = D("50");
    return in;
}

} // namespace

TEST(Settle, StoresNumberHeaderLinesAndStockInOneGo) {
    Till t;
    auto in = newBill({line("000101", "2", "12.34", "24.7"), line("000102", "1", "12.76", "12.76")});
    ASSERT_EQ(in.payAmt, D("37.5")); // 37.46 due, rounded to 1 decimal
    auto out = bills::settle(t.db(), t.ctx(), in);
    ASSERT_EQ(out.result, bills::Result::Done) << out.message.toStdString();
    // A template whose own number is free is used as it stands; counting up starts only once that
    // number is taken.
    EXPECT_EQ(out.refno, "INV0000");
    EXPECT_EQ(out.templ, "INV0000");
    // The key is eight characters followed by the bill number; only the length of the first part
    // is fixed here.
    EXPECT_EQ(out.unicode, out.unicode.left(8) + "INV0000");
    Record h = t.db().queryOne("SELECT * FROM ar_invoice");
    EXPECT_EQ(h.decimal("inv_amt"), D("37.5"));
    EXPECT_EQ(h.decimal("rate_amt"), D("37.5"));
    // Change is worked out from the rounded amount: 50 paid less 37.5 is 12.5, not 12.54.
    EXPECT_EQ(h.decimal("change_amt"), D("12.5"));
    EXPECT_EQ(h.decimal("total_amt"), D("37.46")); // unrounded
    EXPECT_EQ(h.text("type") + h.text("type_name") + h.text("currency"), "ISALES MEMOHK$");
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    EXPECT_EQ(h.text("inv_date"), "2026-12-29 10:30:00");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'INV0000'"), 2);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE inoutflag = 'O' AND shop = 'MAIN'"), 2);
    // Selling from a stock of 0 is allowed and leaves the quantity negative.
    EXPECT_EQ(t.goodsQty("000101"), D("-2"));
    EXPECT_EQ(t.shopQty("000101"), D("-2"));

    // The next bill takes the number after the template; one taken meanwhile elsewhere is skipped.
    t.db().exec("INSERT INTO ar_invoice (refno, type) VALUES ('INV0001', 'I')");
    auto second = bills::settle(t.db(), t.ctx(), newBill({}, qPrintable(out.templ)));
    // INV0000 is stored and INV0001 was just inserted, so the first free number is INV0002. The
    // bill has no lines and is still numbered.
    EXPECT_EQ(second.refno, "INV0002");
}

TEST(Settle, WithoutATemplateOrOnFailureStoresNothing) {
    Till t;
    auto none = bills::settle(t.db(), t.ctx(), newBill({line("000101", "1", "48", "48")}, ""));
    EXPECT_EQ(none.result, bills::Result::NoNumber);
    EXPECT_EQ(none.message, "Insufficient Arguments to smart_code()");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);

    // Another station holds the database for longer than the wait: nothing of the bill is stored,
    // and a recalled held bill stays held.
    bills::Header hh;
    auto held = bills::hold(t.db(), t.ctx(), hh, {line("000101", "1", "48", "48")}, {});
    auto other = t.otherStation();
    // Keeps the expected failure quick: settle gives up after 50 ms instead of the usual wait.
    t.db().setBusyWait(std::chrono::milliseconds(50));
    // Held in an optional so that the blocking transaction can be ended at a chosen point, before
    // the tables are read.
    std::optional<Transaction> blocker;
    blocker.emplace(*other);
    // Changes no value, but as a write it makes the other station hold the write lock; opening the
    // transaction alone might not.
    other->exec("UPDATE goods SET name = name");
    auto in = newBill({line("000101", "1", "48", "48")});
    in.heldKey = held.unicode;
    EXPECT_THROW(bills::settle(t.db(), t.ctx(), in), BusyError);
    blocker.reset();
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
}

TEST(Settle, ChangeRewritesLinesAndReposts) {
    Till t;
    auto first = bills::settle(
        t.db(), t.ctx(),
        newBill({line("000101", "1", "48", "48"), line("000102", "2", "18", "36"), line("000101", "1", "48", "48")}));
    ASSERT_EQ(first.result, bills::Result::Done);
    auto bill = bills::loadSettled(t.db(), first.refno);
    ASSERT_TRUE(bill);
    // Without this step an invoice date wrongly stamped anew by the change would look the same as
    // the original.
    t.clock().advanceSecs(60);
    bills::SettleInput in;
    in.change = true;
    in.header = bill->header;
    in.lines = bill->lines;
    // The third line is dropped and the second goes from 2 to 3 at 18 each, so the bill is 48 + 54
    // = 102.
    in.lines.pop_back();
    in.lines[1].qty = D("3");
    in.lines[1].amt = D("54");
    in.payAmt = D("102");
    auto ctx = t.ctx();
    ctx.user = "MAY";
    ctx.shop = "SHOP2";
    auto out = bills::settle(t.db(), ctx, in);
    ASSERT_EQ(out.result, bills::Result::Done) << out.message.toStdString();
    EXPECT_EQ(out.unicode, first.unicode);
    Record h = t.db().queryOne("SELECT * FROM ar_invoice");
    // A change keeps who made the bill and when, and records the changing user as editor and as
    // sales code.
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    EXPECT_EQ(h.text("e_man"), "MAY");
    EXPECT_EQ(h.text("sales_code"), "MAY");
    EXPECT_EQ(h.text("inv_date"), "2026-12-29 10:30:00");
    EXPECT_EQ(h.decimal("total_amt"), D("102"));
    // The lines are replaced, not added to: keeping the old three would give five.
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 2);
    // The old movements went back to MAIN, the new ones come out of the changing counter's shop.
    EXPECT_EQ(t.shopQty("000101", "MAIN"), Decimal());
    EXPECT_EQ(t.shopQty("000101", "SHOP2"), D("-1"));
    EXPECT_EQ(t.shopQty("000102", "SHOP2"), D("-3"));
    // The old 2 come back and 3 go out, so the total ends at -3 and not at -5.
    EXPECT_EQ(t.goodsQty("000102"), D("-3"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 2);
}

TEST(Settle, ReopenedBillThatWasCancelledOrDeletedElsewhere) {
    Till t;
    auto first = bills::settle(t.db(), t.ctx(), newBill({line("000101", "2", "48", "96")}));
    auto bill = bills::loadSettled(t.db(), first.refno);
    // Another counter cancels the bill while it is reopened here.
    auto other = t.otherStation();
    // The cancel goes through the other connection, so the copy loaded above still looks live and
    // settle has to find the real state in the database.
    ASSERT_EQ(bills::cancel(*other, t.ctx(), first.unicode, {}, {}, {}).result, bills::Result::Done);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
    bills::SettleInput in;
    in.change = true;
    in.header = bill->header;
    in.lines = bill->lines;
    in.lines[0].qty = D("3");
    // Changing a cancelled bill is accepted and its lines are rewritten, but it takes no goods out
    // of stock.
    EXPECT_EQ(bills::settle(t.db(), t.ctx(), in).result, bills::Result::Done);
    EXPECT_EQ(t.goodsQty("000101"), Decimal()); // not posted again
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);

    other->exec("DELETE FROM ar_invoice");
    // Only the header was deleted, and that is enough for the change to be turned down before it
    // touches the lines left behind.
    EXPECT_EQ(bills::settle(t.db(), t.ctx(), in).result, bills::Result::NoRecord);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE qty = 3000000"), 1); // the earlier write only
}

TEST(Hold, RewritesInPlaceAndDeletesWithLines) {
    Till t;
    bills::Header h;
    h.custCode = "M001";
    h.discRate = D("10");
    auto first = bills::hold(t.db(), t.ctx(), h,
                             {line("000101", "1", "12.34", "12.34"), line("000102", "2", "12.56", "25.12")}, {});
    ASSERT_EQ(first.result, bills::Result::Done);
    EXPECT_TRUE(first.unicode.endsWith("NEW"));
    // Eight leading characters and NEW make 11; a held bill draws no number from a template.
    EXPECT_EQ(first.unicode.size(), 11);
    Record r = t.db().queryOne("SELECT * FROM arh_invoice");
    // 12.34 + 25.12 = 37.46, rounded to 37.5. The header's rate of 10 is stored but takes nothing
    // more off, and with nothing paid the change is -37.5.
    EXPECT_EQ(r.decimal("inv_amt"), D("37.5"));
    EXPECT_EQ(r.decimal("change_amt"), D("-37.5"));
    EXPECT_EQ(r.text("refno"), "NEW");
    auto held = bills::loadHeld(t.db(), first.unicode);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->lines.size(), 2u);
    EXPECT_EQ(held->header.discRate, D("10"));
    // A line marked deleted stays in the list and is left out when the bill is written again.
    held->lines[1].deleted = true;
    t.clock().advanceSecs(5);
    // Passing the key of the held bill rewrites it under that key; the empty key used earlier made
    // a new one.
    auto again = bills::hold(t.db(), t.ctx(), held->header, held->lines, first.unicode);
    EXPECT_EQ(again.unicode, first.unicode);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invtran"), 1);
    // Holding again stamps the current time, unlike a change to a settled bill, which keeps its
    // date.
    EXPECT_EQ(t.db().scalar("SELECT inv_date FROM arh_invoice").toString(), "2026-12-29 10:30:05");
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    EXPECT_EQ(bills::deleteHeld(t.db(), first.unicode).result, bills::Result::Done);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice") + t.count("SELECT count(*) FROM arh_invtran"), 0);
}

TEST(Picker, ListsLiveBillsOfTodayAndYesterday) {
    Till t;
    t.db().exec("INSERT INTO ar_invoice (refno, type, inv_date, f_cancel) VALUES "
                "('A1', 'I', '2026-12-28 00:00:00', 0), ('A2', 'I', '2026-12-27 23:59:59', 0), "
                "('A3', 'I', '2026-12-29 23:59:59', 0), ('A4', 'I', '2026-12-29 10:00:00', 1), "
                "('A5', 'O', '2026-12-29 10:00:00', 0)");
    // Both days count in full: A1 is the first second of yesterday and A3 the last of today, while
    // A2 misses by one second. A4 is cancelled and A5 is of another type.
    auto rows = bills::recentBills(t.db(), QDate(2026, 12, 29));
    ASSERT_EQ(rows.size(), 2u);
    // The later bill comes first, although it was inserted after A1.
    EXPECT_EQ(rows[0].refno, "A3");
    EXPECT_EQ(rows[1].refno, "A1");
}

TEST(Stock, EightStationsPostingTheSameGoodsLoseNothing) {
    Till t;
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int s = 0; s < 8; ++s)
        threads.emplace_back([&t, s] {
            // Each thread needs a connection of its own, as transactions on a shared one would run
            // into each other.
            auto db = t.otherStation();
            for (int i = 0; i < 20; ++i) {
                Transaction tx(*db);
                // The key is different for each posting, which lets one of them be reversed alone
                // further down. Odd threads post to MAIN and even ones to SHOP2, so four stations
                // compete for each shop row.
                stock::post(*db, {QString("K%1-%2").arg(s).arg(i), "N", "2026-12-29", ""},
                            {{"000101", Decimal::fromInt(1), {}, 'O', s % 2 ? "MAIN" : "SHOP2"}});
                tx.commit();
            }
        });
    for (auto& th : threads)
        th.join();
    // 8 stations x 20 postings of 1 make 160. A quantity read, changed and written back outside
    // the lock would lose some of them.
    EXPECT_EQ(t.goodsQty("000101"), D("-160"));
    EXPECT_EQ(t.shopQty("000101", "MAIN") + t.shopQty("000101", "SHOP2"), D("-160"));
    // Neither shop had a row before, so the stations also race to create it; there must still be
    // one for each shop.
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_stock"), 2);
    Transaction tx(t.db());
    auto undone = stock::reverse(t.db(), "K0-0", stock::MissingShopRow::Skip);
    tx.commit();
    EXPECT_EQ(undone.size(), 1u);
    // K0-0 was a single movement of 1 out, so taking it back lifts -160 to -159.
    EXPECT_EQ(t.goodsQty("000101"), D("-159"));
}

// The store refuses the last write of a settle, a change or a cancel (the shop's stock row): whatever
// the unit wrote before it is gone too, and a recalled held bill is still held.
TEST(Settle, AFailureAtTheLastWriteUndoesTheWholeUnit) {
    Till t;
    auto held = bills::hold(t.db(), t.ctx(), {}, {line("000101", "1", "48", "48")}, {});
    // Settled before the trigger exists, so there is a sound bill with a stock row of its own to
    // change and cancel later.
    auto first = bills::settle(t.db(), t.ctx(), newBill({line("000102", "2", "18", "36")}));
    ASSERT_EQ(first.result, bills::Result::Done);
    // Fires on INSERT, and the change and cancel below are expected to hit it although their stock
    // row exists, so posting must keep writing that row with an INSERT for this test to work.
    t.db().exec("CREATE TEMP TRIGGER spoil BEFORE INSERT ON goods_stock BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    auto in = newBill({line("000101", "1", "48", "48")}, qPrintable(first.templ));
    in.heldKey = held.unicode;
    EXPECT_THROW(bills::settle(t.db(), t.ctx(), in), StoreError);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 1);
    // One held header and one held line: removing the held bill is part of the same unit and is
    // undone with it.
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice") + t.count("SELECT count(*) FROM arh_invtran"), 2);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());

    auto bill = bills::loadSettled(t.db(), first.refno);
    ASSERT_TRUE(bill);
    bills::SettleInput change;
    change.change = true;
    change.header = bill->header;
    change.lines = bill->lines;
    change.lines[0].qty = D("3");
    change.lines[0].amt = D("54");
    change.payAmt = D("54");
    EXPECT_THROW(bills::settle(t.db(), t.ctx(), change), StoreError);
    // Still the old quantity, 2 in millionths, so the rewritten line with 3 was rolled back.
    EXPECT_EQ(t.count("SELECT qty FROM ar_invtran"), 2000000);
    EXPECT_EQ(t.goodsQty("000102"), D("-2"));

    EXPECT_THROW(bills::cancel(t.db(), t.ctx(), first.unicode, {}, {}, {}), StoreError);
    EXPECT_EQ(t.count("SELECT f_cancel FROM ar_invoice"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 1);
    EXPECT_EQ(t.goodsQty("000102"), D("-2"));
    EXPECT_EQ(t.shopQty("000102"), D("-2"));
}

// A bill that ships against a customer order (an imported bill, changed at the counter: its lines keep the
// order's number) takes over its deposit. The order is complete when every line with goods is shipped in full
// and the deposits taken over reach the bill's deposit, an exact one included.
TEST(Settle, ABillShippingAnOrderInFullWithItsWholeDepositCompletesIt) {
    // The order asks for 2 with a deposit of 30. Shipping 2 completes it, shipping 1 does not, and
    // a cancelled order stays incomplete even when shipped in full.
    struct Case {
        const char* shipped;
        int cancelled;
        int complete;
    } cases[] = {{"2", 0, 1}, {"1", 0, 0}, {"2", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shipped + std::string(c.cancelled ? " cancelled" : ""));
        Till t;
        t.db().exec("INSERT INTO ar_invoice (refno, unicode, type, f_cancel, deposit_amt) VALUES "
                    "('P001', 'KP001', 'O', ?, 30000000), ('INV9', 'KINV9', 'I', 0, 0)",
                    {c.cancelled});
        // The order's line without a goods code is never shipped, so it must not hold back
        // completion. INV9 already has a line of 1 against the order, which the change replaces.
        t.db().exec("INSERT INTO ar_invtran (refno, unicode, prod_code, qty, order_no) VALUES "
                    "('P001', 'KP001', '000101', 2000000, ''), ('P001', 'KP001', '', 1000000, ''), "
                    "('INV9', 'KINV9', '000101', 1000000, 'P001')");
        auto in = newBill({line("000101", c.shipped, "48", "96")});
        in.change = true;
        in.header.refno = "INV9";
        in.header.unicode = "KINV9";
        in.header.orderNo = "P001";
        in.header.depositAmt = D("30");
        in.header.paid1 = D("100");
        ASSERT_EQ(bills::settle(t.db(), t.ctx(), in).result, bills::Result::Done);
        // Shipped follows the bill's new lines: for the first case it is 2, not 3 with the
        // replaced line counted in.
        EXPECT_EQ(
            t.db().scalar("SELECT shipped FROM ar_invtran WHERE refno = 'P001' AND prod_code = '000101'").toLongLong(),
            D(c.shipped).millionths());
        Record o = t.db().queryOne("SELECT deposit_paid, f_cmp FROM ar_invoice WHERE refno = 'P001'");
        // The deposit is taken over in all three cases, the cancelled order included; only the
        // completion flag differs.
        EXPECT_EQ(o.decimal("deposit_paid"), D("30"));
        EXPECT_EQ(o.integer("f_cmp"), c.complete);
    }
}
