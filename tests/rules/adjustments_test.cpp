/*
 * Runs stock adjustments through save, a second save, removal and refusal, each test on a fixture
 * of its own. Adjusting turns short line descriptions into a document and hands it to
 * adjustments::save; the tests then read the goods total, the shop quantities and the movement
 * history, which have to agree. The last test feeds the lines proposed by zeroingLines back
 * through the same save, so proposal and posting are checked together.
 */
#include "rules/adjustments.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

namespace {

struct Adjusting : test::Trading {
    // The number also serves as the unicode key, and its default is the same for each call, so a
    // second successful call needs another refno or it is refused as a duplicate.
    documents::Saved adjust(std::vector<Record> lines, const char* refno = "ADJ00001") {
        return adjustments::save(
            station(), doc(rec({{"refno", refno}, {"unicode", refno}, {"date", "2026-12-29"}, {"desc", "盤點"}}),
                           std::move(lines)));
    }
    // The blank side decides the kind of line: blank out is stock coming in, blank in is stock
    // going out, and both filled is a transfer.
    static Record line(const char* out, const char* in, const char* code, const char* qty) {
        return rec({{"stock_out", out}, {"stock_in", in}, {"prod_code", code}, {"qty", qty}});
    }
};

} // namespace

TEST(Adjustment, InOutAndTransfer) {
    Adjusting t;
    auto a = t.adjust({t.line("", "MAIN", "000101", "10"), t.line("MAIN", "", "000102", "4"),
                       t.line("MAIN", "SHOP2", "000101", "3"), t.line("", "MAIN", "999999", "1")});
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    EXPECT_EQ(t.goodsQty("000101"), D("10"));
    // MAIN takes in 10 and passes 3 to SHOP2, leaving 7; the transfer moves nothing in or out of
    // the goods total, which stays 10.
    EXPECT_EQ(t.shopQty("000101"), D("7"));
    EXPECT_EQ(t.shopQty("000101", "SHOP2"), D("3"));
    EXPECT_EQ(t.goodsQty("000102"), D("-4"));
    // The transfer's movement in comes before its movement out; unknown goods post nothing.
    auto moves =
        t.db().query("SELECT inoutflag, shop, \"desc\" FROM g_history WHERE prod_code = '000101' ORDER BY recno");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[1].text("inoutflag") + moves[1].text("shop"), "ISHOP2");
    EXPECT_EQ(moves[2].text("inoutflag") + moves[2].text("shop"), "OMAIN");
    EXPECT_EQ(moves[2].text("desc"), "盤點");
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '999999'"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adjtran"), 4);

    // Saved again unchanged: equal movements, equal quantities; deleted: all taken back.
    auto again =
        adjustments::save(t.station(), doc(t.row("SELECT * FROM stock_adj"),
                                           t.db().query("SELECT * FROM stock_adjtran ORDER BY recno"), a.recno));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(t.shopQty("000101"), D("7"));
    // One movement for each one-sided line and two for the transfer make 4. Posting again without
    // taking back the old movements would give 8.
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 4);
    adjustments::remove(t.station(), a.recno);
    EXPECT_EQ(t.goodsQty("000101"), Decimal());
    EXPECT_EQ(t.shopQty("000101", "SHOP2"), Decimal());
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history") + t.count("SELECT count(*) FROM stock_adjtran"), 0);
}

TEST(Adjustment, LinesAreCheckedInOrder) {
    Adjusting t;
    struct Case {
        Record line;
        const char *key, *column;
    } cases[] = {
        {Adjusting::line("", "", "000101", "1"), "errmsg.stock_no_blank", "stock_out"},
        {Adjusting::line("MAIN", "MAIN", "000101", "1"), "errmsg.io_stock_no_same", "stock_out"},
        {Adjusting::line("MAIN", "", "", "1"), "errmsg.goods_code_no_blank", "prod_code"},
        {Adjusting::line("MAIN", "", "000101", "0"), "errmsg.qty_must_positive", "qty"},
        {Adjusting::line("MAIN", "", "000101", "-1"), "errmsg.qty_must_positive", "qty"},
    };
    for (const Case& c : cases) {
        // A valid line goes first, so the refusal must point at index 1, counted from zero, and
        // the good line must not be stored either.
        auto s = t.adjust({Adjusting::line("", "MAIN", "000101", "1"), c.line});
        EXPECT_EQ(s.refusal, c.key);
        EXPECT_EQ(s.column, c.column);
        EXPECT_EQ(s.line, 1);
    }
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj") + t.count("SELECT count(*) FROM g_history"), 0);
    // ADJ00001 is still free here because the refused saves stored nothing; the next call meets it
    // as taken.
    ASSERT_TRUE(t.adjust({}).ok()); // no lines pass
    EXPECT_EQ(t.adjust({}).refusal, "errmsg.code_dup");
    EXPECT_EQ(t.station().settings.templates["fmt_adj"], "ADJ00001");
}

TEST(Adjustment, ZeroingLinesAndOnHand) {
    Adjusting t;
    t.db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000101', 'MAIN', 5000000), "
                "('000101', 'SHOP2', -2000000), ('000102', 'SHOP2', 0), ('000777', 'MAIN', 1000000)");
    t.db().exec("UPDATE goods SET qty = 3000000 WHERE code = '000101'");
    // The two shops named are added up: -2 + 5 = 3. The next call gives zero although the goods
    // row says 3, so that total is no fallback.
    EXPECT_EQ(adjustments::onHand(t.db(), "000101", "SHOP2", "MAIN"), D("3"));
    EXPECT_EQ(adjustments::onHand(t.db(), "000101", "", "NOWHERE"), Decimal());
    auto lines = adjustments::zeroingLines(t.db());
    // Four stock rows give three lines, as the row at 0 needs none. Stock above zero goes out and
    // stock below zero comes in, with qty positive and qty_org keeping the sign.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text("stock_out") + "|" + lines[0].text("stock_in"), "MAIN|");
    EXPECT_EQ(lines[0].decimal("qty_org"), D("5"));
    EXPECT_EQ(lines[1].text("stock_out") + "|" + lines[1].text("stock_in"), "|SHOP2");
    EXPECT_EQ(lines[1].decimal("qty"), D("2"));
    EXPECT_EQ(lines[1].decimal("qty_org"), D("-2"));
    EXPECT_EQ(lines[2].text("prod_name"), ""); // goods no longer there
    ASSERT_TRUE(t.adjust(lines).ok());
    EXPECT_EQ(t.shopQty("000101"), Decimal());
    EXPECT_EQ(t.shopQty("000101", "SHOP2"), Decimal());
    EXPECT_EQ(t.goodsQty("000101"), Decimal());

    EXPECT_EQ(adjustments::goodsCodeOf(t.db(), " 4890000000101 "), "000101");
    EXPECT_EQ(adjustments::goodsCodeOf(t.db(), "000102"), "000102");
    EXPECT_EQ(adjustments::goodsCodeOf(t.db(), "00010"), "");
    EXPECT_EQ(adjustments::goodsCodeOf(t.db(), ""), "");
}
