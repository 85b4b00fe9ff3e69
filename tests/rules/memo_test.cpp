/*
 * Tests the pricing rules on plain values and the sales memo rules on a shop database. The pricing
 * tests follow a quantity through the choice of a break, the line amount, the memo totals and the
 * texts for the pole. The memo tests build a document with Selling, save it, and then compare
 * header, lines, stock movements and stock quantities, which have to change together. Editing
 * starts from the stored rows and the record number, so a memo has to be saved before it can be
 * changed, cancelled or removed.
 */
#include "rules/memo.h"
#include "rules/pricing.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

TEST(Pricing, QuantityBreaks) {
    // A break's price is for its whole unit quantity, not for one piece. The highest break not
    // above the quantity wins: 7 takes 50 for 6, so 7 × 50 / 6 = 58.33, and 100 takes 90 for 12,
    // which makes 750. Below 6 the goods' own price of 10 holds.
    const std::vector<pricing::Break> breaks{{D("6"), D("50")}, {D("12"), D("90")}};
    struct Case {
        const char *qty, *unitQty, *price, *amt;
    } cases[] = {
        {"5", "1", "10", "50"}, {"7", "6", "50", "58.33"}, {"12", "12", "90", "90"},
        {"0", "1", "10", "0"},  {"6", "6", "50", "50"},    {"100", "12", "90", "750"},
    };
    for (const Case& c : cases) {
        auto p = pricing::breakPrice(D("1"), D("10"), breaks, D(c.qty));
        EXPECT_EQ(p.unitQty, D(c.unitQty)) << c.qty;
        EXPECT_EQ(p.unitPrice, D(c.price)) << c.qty;
        EXPECT_EQ(pricing::lineAmount(D(c.qty), p.unitPrice, p.unitQty, Decimal()), D(c.amt)) << c.qty;
    }
    // A break at or below the goods' own unit quantity never applies; the first of equal breaks wins;
    // a unit quantity of 0 counts as 1.
    EXPECT_EQ(pricing::breakPrice(D("6"), D("55"), breaks, D("7")).unitPrice, D("55"));
    EXPECT_EQ(pricing::breakPrice(D("1"), D("10"), {{D("6"), D("50")}, {D("6"), D("40")}}, D("6")).unitPrice, D("50"));
    EXPECT_EQ(pricing::breakPrice(D("0"), D("10"), {}, D("3")).unitQty, D("1"));
    // The line discount stays in the amount: 7 at 50/6 less 10% = 52.50.
    EXPECT_EQ(pricing::lineAmount(D("7"), D("50"), D("6"), D("10")), D("52.5"));

    test::Trading t;
    // Stored quantities and amounts are in millionths: 6 at 50 and 12 at 90, the same breaks as
    // above.
    t.db().exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000101', 6000000, 50000000), "
                "('000101', 12000000, 90000000)");
    EXPECT_EQ(pricing::priceOf(t.db(), "000101", D("7"))->unitPrice, D("50"));
    EXPECT_FALSE(pricing::priceOf(t.db(), "999999", D("7")));

    // A negative scanned quantity becomes 1, while 0 is kept, since a line of zero can be sold.
    EXPECT_EQ(pricing::scanQuantity(D("-2")), D("1"));
    EXPECT_EQ(pricing::scanQuantity(D("0")), D("0"));
}

TEST(Pricing, MemoTotalsAndThePole) {
    // 123.45 less 10% = 12.35 (to the cent), due 111.1 (to ten cents), change of 120 = 8.9.
    auto t = pricing::memoTotals(D("123.45"), D("10"), D("1"), D("100"), D("20"));
    EXPECT_EQ(t.discAmt, D("12.35"));
    EXPECT_EQ(t.invAmt, D("111.1"));
    EXPECT_EQ(t.rateAmt, D("111.1"));
    EXPECT_EQ(t.changeAmt, D("8.9"));
    // Each entry is a pair of texts. The total comes first with an empty partner; then both
    // payments are shown as one sum, 100 + 20, beside the change.
    auto pole = pricing::poleTexts("HK$", D("111.1"), D("100"), D("20"), D("8.9"));
    ASSERT_EQ(pole.size(), 2u);
    EXPECT_EQ(pole[0], std::make_pair(QString(), QString("Total : HK$111.10")));
    EXPECT_EQ(pole[1], std::make_pair(QString("Paid : HK$120.00"), QString("Change : HK$8.90")));
    EXPECT_EQ(pricing::poleTexts("HK$", D("5"), Decimal(), D("5"), Decimal()).size(), 1u);
}

namespace {

// M0 is the earlier memo that a later one names as the source of returned goods. It also counts as
// one row wherever a test counts ar_invoice.
struct Selling : test::Trading {
    Selling() { db().exec("INSERT INTO ar_invoice (refno, type, shop) VALUES ('M0', 'I', 'SHOP2')"); }
    // The key is empty and no record number is passed, so saving this document makes a new memo.
    // Payment defaults to 100 in cash.
    documents::Doc memo(std::vector<Record> lines, const char* paid = "100") {
        return doc(rec({{"shop", "MAIN"},
                        {"cust_name", "陳大文"},
                        {"paid1_amt", paid},
                        {"paytype1", "CASH"},
                        {"inv_date", "2026-12-29 10:30:00"},
                        {"rate", "1"},
                        {"unicode", ""}}),
                   std::move(lines));
    }
    static Record line(const char* code, const char* qty, const char* amt) {
        return rec({{"prod_code", code}, {"qty", qty}, {"unit_price", "10"}, {"unit_qty", "1"}, {"amt", amt}});
    }
};

} // namespace

TEST(Memo, NumberedStoredAndPostedTogether) {
    Selling t;
    auto s = memo::save(t.station(), t.memo({t.line("000101", "3", "30"), t.line("000102", "0", "0")}), true);
    ASSERT_TRUE(s.ok()) << s.refusal.toStdString();
    EXPECT_EQ(s.refno, "INV00000000");
    // The key is eight characters followed by the date.
    EXPECT_EQ(s.key.mid(8), "20261229");
    Record h = t.row("SELECT * FROM ar_invoice WHERE recno = ?", {s.recno});
    EXPECT_EQ(h.text("type") + h.text("type_name"), "ISALES MEMO");
    EXPECT_EQ(h.decimal("inv_amt"), D("30"));
    // Change is the 100 paid less the 30 due.
    EXPECT_EQ(h.decimal("change_amt"), D("70"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'INV00000000' AND unicode = ?", {s.key}), 2);
    // A zero line posts a movement of 0; the movement's text is the customer's name.
    EXPECT_EQ(
        t.count("SELECT count(*) FROM g_history WHERE refno = ? AND inoutflag = 'O' AND \"desc\" = '陳大文'", {s.key}),
        2);
    // Stock may go below zero: the goods began at 0, and the sale of 3 is not refused.
    EXPECT_EQ(t.goodsQty("000101"), D("-3"));
    EXPECT_EQ(t.station().settings.templates["fmt_ar"], "INV00000000");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice WHERE refno = '*****'"), 0);

    // Short payment: refused, nothing stored. Exactly the amount due passes.
    auto shortPaid = memo::save(t.station(), t.memo({t.line("000101", "3", "30")}, "29.9"), true);
    EXPECT_EQ(shortPaid.refusal, "付款金額不足.");
    EXPECT_EQ(shortPaid.column, "paid1_amt");
    // The two rows are M0 and the memo saved above.
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 2);
    EXPECT_TRUE(memo::save(t.station(), t.memo({t.line("000101", "3", "30")}, "30"), true).ok());
}

TEST(Memo, EditCancelDeleteAndTheReturnFlag) {
    Selling t;
    auto s = memo::save(t.station(), t.memo({t.line("000101", "3", "30")}), true);
    // Reads the memo back as it now stands and passes its record number, which makes the next save
    // an edit instead of a new memo.
    auto stored = [&] {
        return doc(t.row("SELECT * FROM ar_invoice WHERE recno = ?", {s.recno}),
                   t.db().query("SELECT * FROM ar_invtran WHERE unicode = ? ORDER BY recno", {s.key}), s.recno);
    };
    // An edit re-posts from the lines as saved and names the memo it returns goods of.
    auto d = stored();
    d.lines[0].set("qty", dec(D("5")));
    d.lines[0].set("amt", dec(D("50")));
    d.header.set("inv_no", "M0");
    ASSERT_TRUE(memo::save(t.station(), d, true).ok());
    // The old movement of 3 is replaced, not added to: the stock is -5, not -8, with one history
    // row.
    EXPECT_EQ(t.goodsQty("000101"), D("-5"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 1);
    EXPECT_EQ(t.count("SELECT f_rtn FROM ar_invoice WHERE refno = 'M0'"), 1);
    EXPECT_EQ(t.row("SELECT e_man FROM ar_invoice WHERE recno = ?", {s.recno}).text("e_man"), "ADMIN");

    // Cancelled: no movements; without the approve right the box keeps its stored value.
    d = stored();
    d.header.set("f_cancel", 1);
    // The last argument is the approve right. Without it the save still succeeds, but the tick is
    // dropped and the movement stays.
    ASSERT_TRUE(memo::save(t.station(), d, false).ok());
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 1);
    ASSERT_TRUE(memo::save(t.station(), d, true).ok());
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
    d.header.set("f_cancel", 0);
    // Taking the tick off posts the movement again, so the stock returns to -5.
    ASSERT_TRUE(memo::save(t.station(), d, true).ok());
    EXPECT_EQ(t.goodsQty("000101"), D("-5"));

    // Delete gives the quantity back, to a shop row made anew when it was removed.
    t.db().exec("DELETE FROM goods_stock");
    // The two quantities part here: the goods' own total goes from -5 to 0, while the new shop row
    // starts at 0 and receives the 5.
    memo::remove(t.station(), s.recno);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
    EXPECT_EQ(t.shopQty("000101"), D("5"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran") + t.count("SELECT count(*) FROM g_history"), 0);
    EXPECT_EQ(t.count("SELECT f_rtn FROM ar_invoice WHERE refno = 'M0'"), 1); // never cleared
}

TEST(Memo, TwoStationsNeverShareANumber) {
    Selling t;
    auto other = t.otherStation();
    Station second{.db = *other, .folder = t.station().folder, .clock = t.clock()};
    second.shop = "MAIN";
    second.user = "MAY";
    // The second station's template lags behind: the number is tested inside its own transaction.
    ASSERT_TRUE(memo::save(t.station(), t.memo({}), true).ok());
    // INV00000000 was stored through the first connection, so this save must see it as used and
    // move on to the next number. A memo without lines is accepted.
    auto s2 = memo::save(second, t.memo({}), true);
    ASSERT_TRUE(s2.ok());
    EXPECT_EQ(s2.refno, "INV00000001");
}
