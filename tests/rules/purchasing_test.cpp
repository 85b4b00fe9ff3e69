/*
 * Checks what saving and deleting vendor bills, returns and purchase orders does to stock, average
 * cost, payables and order receipts. The costing formulas are tried first as plain functions on
 * tables of figures. The other tests save documents through purchasing into the Buying fixture's
 * database and read the tables back. A bill brings goods in and opens a positive payable, a return
 * takes goods out and opens a negative one, and an order posts no movement but has its received
 * quantities counted from the bills that name it.
 */
#include "rules/purchasing.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

namespace {

// Automatic costing stays on as the base fixture leaves it, which the stock and cost checks need;
// a test that wants it off switches it itself.
struct Buying : test::Trading {
    // A bill of one line at rate `rate`; returns its recno.
    documents::Saved bill(const char* refno, const char* code, const char* qty, const char* price,
                          const char* rate = "1", const char* po = "") {
        // unicode is set to the number and comes back as the result's key, by which the tests find
        // the bill's lines in ap_invtran. po ties the line to an order.
        return purchasing::saveBill(
            station(), doc(rec({{"refno", refno},
                                {"unicode", refno},
                                {"vend_code", "V001"},
                                {"vend_name", "永昌行"},
                                {"rate", rate},
                                {"shop", "MAIN"},
                                {"inv_date", "2026-12-29"}}),
                           {rec({{"prod_code", code}, {"qty", qty}, {"unit_price", price}, {"po_no", po}})}));
    }
};

} // namespace

TEST(Cost, MovingAverageOnReceiptAndReturn) {
    // cost and qty are the goods' figures before posting; value is the line's whole value and unit
    // its value per piece, such as 10 pieces worth 70 at 7.
    struct Case {
        const char *cost, *qty, *lineQty, *value, *unit, *expected;
    };
    // The general case is (cost × qty + value) / (qty + lineQty). It gives way to the unit value
    // when there was no stock before, and to the old cost when no stock is left or the result
    // would be negative. The last row is (0 × 1 + 100) / 3, kept to six decimals.
    const Case receipts[] = {
        {"5", "10", "10", "70", "7", "6"},         // (50 + 70) / 20
        {"5", "0", "10", "70", "7", "7"},          // no stock: the line's own unit value
        {"5", "-3", "10", "70", "7", "7"},         // stock sold below zero likewise
        {"5", "10", "-10", "-70", "7", "5"},       // a receipt leaving no stock keeps the cost
        {"5", "10", "-5", "-100", "20", "5"},      // (50 − 100) / 5 would be negative
        {"5", "0", "2", "-6", "-3", "5"},          // so would a negative unit price
        {"0", "1", "2", "100", "50", "33.333333"}, // not rounded to the cent
    };
    for (const Case& c : receipts)
        EXPECT_EQ(purchasing::receiptCost(D(c.cost), D(c.qty), D(c.lineQty), D(c.value), D(c.unit)), D(c.expected))
            << c.qty << " + " << c.lineQty;
    // The mirror of a receipt: (cost × qty − value) / (qty − lineQty). Returning the whole stock
    // would divide by zero, so the old cost stands. Returning 12 out of 10 still divides: −34 / −2
    // = 17 is taken, while 14 / −2 = −7 falls back to 5.
    const Case returns[] = {
        {"5", "20", "10", "40", "4", "6"},  // (100 − 40) / 10
        {"5", "10", "10", "50", "5", "5"},  // the whole stock returned: unchanged
        {"5", "0", "4", "0", "0", "0"},     // no stock: the unit value, 0 when none was typed
        {"5", "10", "12", "84", "7", "17"}, // more than the stock: (50 − 84) / −2
        {"5", "10", "12", "36", "3", "5"},  // … but never below zero: (50 − 36) / −2 would be −7
    };
    for (const Case& c : returns)
        EXPECT_EQ(purchasing::returnCost(D(c.cost), D(c.qty), D(c.lineQty), D(c.value), D(c.unit)), D(c.expected))
            << c.qty << " − " << c.lineQty;
}

TEST(Bill, PostsStockAtAMovingAverageCostAndOpensThePayable) {
    Buying t;
    // Plain SQL writes decimals as integers in millionths, so 10000000 is a quantity of 10. The
    // shop's quantity and the goods' total are kept apart, and both must start at 10 for the
    // checks below.
    t.db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000101', 'MAIN', 10000000)");
    t.db().exec("UPDATE goods SET qty = 10000000 WHERE code = '000101'");
    auto a = t.bill("AP000001", "000101", "10", "7");
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    // (10 × 5 + 70) / 20 = 6, the goods having a cost of 5 from the fixture.
    EXPECT_EQ(t.goodsCost("000101"), D("6"));
    EXPECT_EQ(t.goodsQty("000101"), D("20"));
    EXPECT_EQ(t.shopQty("000101"), D("20"));
    Record h = t.row("SELECT * FROM ap_invoice WHERE recno = ?", {a.recno});
    EXPECT_EQ(h.text("type"), "1");
    EXPECT_EQ(h.decimal("rate_amt"), D("70"));
    EXPECT_EQ(h.decimal("inv_amt"), D("70"));
    EXPECT_EQ(h.decimal("out_amt"), D("70"));
    EXPECT_EQ(h.decimal("rate_out"), D("70"));
    // The save writes the ly_ pair as well; for a new, unpaid bill it equals the open amounts.
    EXPECT_EQ(h.decimal("ly_out_amt"), D("70"));
    EXPECT_EQ(h.decimal("ly_rate_out"), D("70"));
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    Record m = t.row("SELECT * FROM g_history");
    EXPECT_EQ(m.text("inoutflag") + m.text("shop") + m.text("all_refno"), "IMAINAP000001");
    EXPECT_EQ(m.decimal("amount"), D("70"));
    // The saved number becomes the fmt_ap template in the system table and in the station's
    // settings in memory; a save has to change both.
    EXPECT_EQ(t.row("SELECT fmt_ap FROM system WHERE shop = 'MAIN'").text("fmt_ap"), "AP000001");
    EXPECT_EQ(t.station().settings.templates["fmt_ap"], "AP000001");
    EXPECT_EQ(t.count("SELECT count(*) FROM logfile WHERE action = 'AP000001-new'"), 1);

    // Saving it again unchanged takes the movement back and averages once more: 6.00 → 6.50.
    auto again = purchasing::saveBill(
        t.station(), doc(t.row("SELECT * FROM ap_invoice WHERE recno = ?", {a.recno}),
                         t.db().query("SELECT * FROM ap_invtran WHERE unicode = ?", {a.key}), a.recno));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(t.goodsCost("000101"), D("6.5"));
    // 20 and not 30, with one movement and one line: the second save replaced the first instead of
    // adding to it.
    EXPECT_EQ(t.goodsQty("000101"), D("20"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invtran"), 1);

    // Deleting it brings the quantities back and leaves the cost.
    purchasing::removeBill(t.station(), a.recno);
    EXPECT_EQ(t.goodsQty("000101"), D("10"));
    EXPECT_EQ(t.shopQty("000101"), D("10"));
    EXPECT_EQ(t.goodsCost("000101"), D("6.5"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history") + t.count("SELECT count(*) FROM ap_invtran"), 0);
}

TEST(Bill, ForeignCurrencyAndTheCostSwitch) {
    Buying t;
    // 2 × 10 = 20 in the bill's currency, and 20 × 7.8 = 156 in HK$. With no stock before, the
    // cost is the unit value in HK$, 156 / 2 = 78.
    auto a = t.bill("AP000001", "000102", "2", "10", "7.8");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(t.row("SELECT amount FROM g_history").decimal("amount"), D("156"));
    EXPECT_EQ(t.goodsCost("000102"), D("78"));
    Record h = t.row("SELECT rate_amt, inv_amt, out_amt, rate_out FROM ap_invoice");
    // Despite its name, rate_amt is the total before the rate is applied, and rate_out is the open
    // amount in that same currency; inv_amt and out_amt are the converted ones.
    EXPECT_EQ(h.decimal("rate_amt"), D("20"));
    EXPECT_EQ(h.decimal("inv_amt"), D("156"));
    EXPECT_EQ(h.decimal("out_amt"), D("156"));
    EXPECT_EQ(h.decimal("rate_out"), D("20"));

    // Switched off: no movement, quantity or cost, but the payable opens all the same.
    t.station().settings.autoCost = false;
    auto b = t.bill("AP000002", "000103", "5", "3");
    ASSERT_TRUE(b.ok());
    // Decimal() is zero: the 5 pieces received left neither quantity nor cost.
    EXPECT_EQ(t.goodsQty("000103"), Decimal());
    EXPECT_EQ(t.goodsCost("000103"), Decimal());
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '000103'"), 0);
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE recno = ?", {b.recno}).decimal("out_amt"), D("15"));
}

TEST(Bill, RefusalsStoreNothing) {
    Buying t;
    ASSERT_TRUE(t.bill("AP000001", "000101", "1", "1").ok());
    // A typed number another bill has; a return may share it.
    auto dup = purchasing::saveBill(t.station(), doc(rec({{"refno", "AP000001"}, {"vend_name", "x"}})));
    EXPECT_EQ(dup.refusal, "errmsg.code_dup");
    EXPECT_EQ(dup.column, "refno");
    auto ret = purchasing::saveReturn(t.station(), doc(rec({{"refno", "AP000001"}, {"vend_name", "x"}})));
    EXPECT_TRUE(ret.ok());
    // A name of one blank counts as empty, even though the bill has a usable line.
    auto noName = purchasing::saveBill(t.station(), doc(rec({{"refno", "AP000009"}, {"vend_name", " "}}),
                                                        {rec({{"prod_code", "000101"}, {"qty", "1"}})}));
    EXPECT_EQ(noName.refusal, "errmsg.co_name_no_blank");
    // The two headers are the first bill and the return, and the one line is the first bill's.
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invoice"), 2);
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invtran"), 1);

    // The proposal taken meanwhile by another station: the save draws the next free number.
    auto d = doc(rec({{"refno", "AP000001"}, {"vend_name", "x"}}));
    // The number is the one refused above; the difference is that proposed equals refno, which
    // marks it as not typed and lets the save replace it. The result is AP000002, so the refused
    // AP000009 did not move the numbering on.
    d.proposed = "AP000001";
    auto drawn = purchasing::saveBill(t.station(), d);
    ASSERT_TRUE(drawn.ok());
    EXPECT_EQ(drawn.refno, "AP000002");
}

TEST(Bill, FailedCommitLeavesNothingBehind) {
    Buying t;
    // Kept for comparison because the settings live in memory, where a database rollback would not
    // restore them.
    const QString templ = t.station().settings.templates["fmt_ap"];
    auto other = t.otherStation();
    // The short wait lets the blocked save give up after 50 ms instead of holding up the test.
    t.db().setBusyWait(std::chrono::milliseconds(50));
    {
        Transaction blocker(*other);
        // The update changes no value, but it takes SQLite's write lock for the other connection
        // until blocker ends at the closing brace. Meanwhile the bill cannot be written, and this
        // comes out as an exception, not as a refusal in the result.
        other->exec("UPDATE goods SET name = name");
        EXPECT_ANY_THROW(t.bill("AP000001", "000101", "10", "7"));
    }
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invoice") + t.count("SELECT count(*) FROM ap_invtran") +
                  t.count("SELECT count(*) FROM g_history"),
              0);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
    EXPECT_EQ(t.station().settings.templates["fmt_ap"], templ);
}

TEST(Order, ReceiptsAreRecountedFromTheBills) {
    Buying t;
    auto po = purchasing::saveOrder(
        t.station(), doc(rec({{"refno", "PO00000001"}, {"unicode", "KPO1"}, {"vend_name", "永昌行"}, {"rate", "2"}}),
                         {rec({{"prod_code", "000101"}, {"qty", "100"}, {"unit_price", "4"}}),
                          rec({{"prod_code", "000101"}, {"qty", "5"}, {"unit_price", "4"}})}));
    ASSERT_TRUE(po.ok());
    // 100 × 4 + 5 × 4 = 420 in the order's currency, and 840 at its rate of 2.
    Record h = t.row("SELECT rate_amt, inv_amt FROM ap_po");
    EXPECT_EQ(h.decimal("rate_amt"), D("420"));
    EXPECT_EQ(h.decimal("inv_amt"), D("840"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0); // an order posts nothing
    // Reads the order's first line as received/still due; the two add up to the 100 ordered.
    auto shipped = [&] {
        Record r = t.row("SELECT shipped, back_order FROM ap_potran ORDER BY recno LIMIT 1");
        return (r.decimal("shipped").toShortString() + "/" + r.decimal("back_order").toShortString()).toStdString();
    };
    auto a = t.bill("AP000001", "000101", "60", "4", "1", "PO00000001");
    EXPECT_EQ(shipped(), "60/40");
    auto b = t.bill("AP000002", "000101", "30", "4", "1", "PO00000001");
    EXPECT_EQ(shipped(), "90/10");
    // The second line of the same goods is never counted.
    EXPECT_EQ(t.row("SELECT shipped FROM ap_potran ORDER BY recno DESC LIMIT 1").decimal("shipped"), Decimal());
    auto edited = t.db().query("SELECT * FROM ap_invtran WHERE unicode = ?", {a.key});
    // The first bill drops from 60 to 50, so the recount gives 50 + 30 = 80. Adding the edited
    // line to the earlier 90 would count this bill twice.
    edited[0].set("qty", dec(D("50")));
    ASSERT_TRUE(purchasing::saveBill(t.station(),
                                     doc(t.row("SELECT * FROM ap_invoice WHERE recno = ?", {a.recno}), edited, a.recno))
                    .ok());
    EXPECT_EQ(shipped(), "80/20");
    // A deleted bill no longer counts as received.
    purchasing::removeBill(t.station(), b.recno);
    EXPECT_EQ(shipped(), "50/50");
    // Nor does a line moved off the order.
    edited = t.db().query("SELECT * FROM ap_invtran WHERE unicode = ?", {a.key});
    // After this edit no line names the order any more, so the save must also recount the order
    // its old lines named; going by the new lines alone would leave 50/50.
    edited[0].set("po_no", "");
    purchasing::saveBill(t.station(),
                         doc(t.row("SELECT * FROM ap_invoice WHERE recno = ?", {a.recno}), edited, a.recno));
    EXPECT_EQ(shipped(), "0/100");
}

TEST(Order, CopiedIntoABillWithTotalsFromTheLines) {
    Buying t;
    purchasing::saveOrder(t.station(), doc(rec({{"refno", "PO1"}, {"unicode", "KPO1"}, {"vend_name", "永昌行"}}),
                                           {rec({{"prod_code", "000101"}, {"qty", "3"}, {"unit_price", "2.5"}})}));
    // orderLines puts the order's number into po_no, the link by which a bill's line is later
    // counted as received.
    auto lines = purchasing::orderLines(t.db(), "PO1");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text("po_no"), "PO1");
    EXPECT_EQ(lines[0].decimal("amt"), D("7.5"));
    // Copied twice beside a typed line: the header is the sum of its own lines, not the order's.
    std::vector<Record> billLines{rec({{"prod_code", "000102"}, {"qty", "1"}, {"unit_price", "1"}}), lines[0],
                                  lines[0]};
    // The 7.5 given in the header is overwritten: 1 + 7.5 + 7.5 = 16.
    auto b = purchasing::saveBill(
        t.station(),
        doc(rec({{"refno", "AP9"}, {"vend_name", "永昌行"}, {"rate_amt", "7.5"}, {"inv_amt", "7.5"}}), billLines));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(t.row("SELECT inv_amt FROM ap_invoice").decimal("inv_amt"), D("16"));
    // Both copies name PO1, so 3 + 3 = 6 is counted although 3 were ordered; receipts are not
    // capped at the order.
    EXPECT_EQ(t.row("SELECT shipped FROM ap_potran").decimal("shipped"), D("6"));
}

TEST(Return, TakesGoodsOutAsANegativePayable) {
    Buying t;
    ASSERT_TRUE(t.bill("AP000001", "000101", "20", "5").ok()); // cost 5 (no stock before)
    // Quantities and prices are typed positive and saveReturn makes the totals negative. The line
    // for 999999 counts in them, 40 + 1 = 41, but moves no stock.
    auto r = purchasing::saveReturn(
        t.station(), doc(rec({{"refno", "PR000001"}, {"vend_name", "永昌行"}, {"rate", "1"}, {"shop", "MAIN"}}),
                         {rec({{"prod_code", "000101"}, {"qty", "10"}, {"unit_price", "4"}}),
                          rec({{"prod_code", "999999"}, {"qty", "1"}, {"unit_price", "1"}})}));
    ASSERT_TRUE(r.ok());
    Record h = t.row("SELECT * FROM ap_invoice WHERE type = '2'");
    EXPECT_EQ(h.decimal("rate_amt"), D("-41"));
    EXPECT_EQ(h.decimal("inv_amt"), D("-41"));
    EXPECT_EQ(h.decimal("out_amt"), D("-41"));
    EXPECT_EQ(h.decimal("ly_out_amt"), D("-41"));
    EXPECT_EQ(t.goodsQty("000101"), D("10"));
    EXPECT_EQ(t.goodsCost("000101"), D("6")); // (100 − 40) / 10
    // The movement keeps quantity and amount positive, unlike the header; the O flag alone tells
    // that the goods went out.
    Record m = t.row("SELECT * FROM g_history WHERE inoutflag = 'O'");
    EXPECT_EQ(m.decimal("qty"), D("10"));
    EXPECT_EQ(m.decimal("amount"), D("40"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '999999'"), 0);
    // Deleting the return puts the 10 back but leaves the cost at 6, not the earlier 5: as with a
    // bill, the average is not worked backwards.
    purchasing::removeReturn(t.station(), r.recno);
    EXPECT_EQ(t.goodsQty("000101"), D("20"));
    EXPECT_EQ(t.goodsCost("000101"), D("6"));
}
