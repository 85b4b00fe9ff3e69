/*
 * Breaks packs into units and checks the adjustment document, the two movements and the stock that
 * result. Shop sets up packs that point to their unit goods with a ratio, and breakDown draws a
 * number, writes one out line and one in line, then posts them in that order. The tests chain
 * calls by passing the returned template on, so later expectations build on the stock left by
 * earlier ones. The last test stops the work at two points and expects nothing to have moved.
 */
#include "rules/breakdown.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orl;

namespace {

Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

// A pack of 000500 gives 12 of 000501, and 000600 gives 0.2 of it. The total of 10 for 000500 is
// split 4 and 6 over the shops, so a test can tell a shop figure from the total.
struct Shop : test::TempShop {
    Shop() {
        db().exec("INSERT INTO goods (code, name, unit, codeto, unit_rate, qty) VALUES "
                  "('000500', '可樂(箱)', '箱', '000501', 12000000, 10000000), "
                  "('000501', '可樂', '罐', '', 0, 0), ('000600', '餐盒', '', '000501', 200000, 0)");
        db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000500', 'MAIN', 4000000), "
                  "('000500', 'SHOP2', 6000000)");
    }
    bills::Context ctx() { return {"ADMIN", "MAIN", "HK$", clock().now()}; }
    // For quantity columns, turning stored millionths into a Decimal; plain row counts go through
    // count instead.
    Decimal q(const char* sql) { return Decimal::fromMillionths(db().scalar(sql).toLongLong()); }
    qint64 count(const char* sql) { return db().scalar(sql).toLongLong(); }
};

} // namespace

TEST(BreakDown, TargetQuantityIsRoundedToWholeUnits) {
    // Halves go up, not to even: 3 x 0.5 = 1.5 gives 2 and 1 x 2.5 gives 3. 2 x 0.2 = 0.4 drops to
    // 0, and so does a ratio of 0.
    struct Case {
        const char *qty, *rate, *expected;
    } cases[] = {{"3", "12", "36"}, {"3", "0.5", "2"}, {"2", "0.2", "0"}, {"5", "0", "0"}, {"1", "2.5", "3"}};
    for (const Case& c : cases)
        EXPECT_EQ(breakdown::targetQty(D(c.qty), D(c.rate)), D(c.expected)) << c.qty << " × " << c.rate;
}

TEST(BreakDown, WritesTheDocumentAndPostsOutThenIn) {
    Shop t;
    // No names or ratio are passed, so they have to come from the goods rows.
    auto r = breakdown::breakDown(t.db(), t.ctx(), {"000500", "000501", D("3"), "SA00000001"});
    ASSERT_EQ(r.result, bills::Result::Done);
    EXPECT_EQ(r.refno, "SA00000001");
    EXPECT_EQ(r.templ, "SA00000001");
    // An underscore, nine capitals or digits and eight digits make 18.
    ASSERT_EQ(r.unicode.size(), 18);
    EXPECT_TRUE(r.unicode.startsWith('_'));
    EXPECT_TRUE(QRegularExpression("^_[0-9A-Z]{9}[0-9]{8}$").match(r.unicode).hasMatch()) << r.unicode.toStdString();
    Record h = t.db().queryOne("SELECT * FROM stock_adj");
    EXPECT_EQ(h.text("unicode"), r.unicode);
    EXPECT_EQ(h.text("date"), "2026-12-29");
    EXPECT_EQ(h.text("desc"), "拆貨");
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    EXPECT_EQ(h.text("c_time"), "2026-12-29 10:30:00");
    auto lines = t.db().query("SELECT * FROM stock_adjtran ORDER BY recno");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text("stock_out"), "MAIN");
    EXPECT_EQ(lines[0].text("stock_in"), "");
    EXPECT_EQ(lines[0].text("prod_name"), "可樂(箱)");
    EXPECT_EQ(lines[0].text("unit"), "箱");
    EXPECT_EQ(lines[0].decimal("qty"), D("3"));
    EXPECT_EQ(lines[0].decimal("qty_org"), D("4")); // this shop's stock before
    EXPECT_EQ(lines[1].text("stock_in"), "MAIN");
    EXPECT_EQ(lines[1].text("prod_code"), "000501");
    EXPECT_EQ(lines[1].decimal("qty"), D("36"));
    EXPECT_EQ(lines[1].decimal("qty_org"), Decimal()); // no row yet
    auto moves = t.db().query("SELECT * FROM g_history ORDER BY recno");
    ASSERT_EQ(moves.size(), 2u);
    // The out movement must be posted first; the failure test below relies on this order.
    EXPECT_EQ(moves[0].text("inoutflag"), "O");
    EXPECT_EQ(moves[0].text("prod_code"), "000500");
    EXPECT_EQ(moves[1].text("inoutflag"), "I");
    EXPECT_EQ(moves[1].decimal("qty"), D("36"));
    // A movement's refno holds the document's unicode key, while the readable number goes to
    // all_refno.
    EXPECT_EQ(moves[1].text("refno"), r.unicode);
    EXPECT_EQ(moves[1].text("all_refno"), "SA00000001");
    EXPECT_EQ(moves[1].text("desc"), "拆貨");
    EXPECT_EQ(moves[1].decimal("amount"), Decimal());
    EXPECT_EQ(t.q("SELECT qty FROM goods WHERE code = '000500'"), D("7"));
    // Only the shop of the context gives up stock: MAIN goes from 4 to 1 and SHOP2 keeps its 6.
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000500' AND shop = 'MAIN'"), D("1"));
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000500' AND shop = 'SHOP2'"), D("6"));
    EXPECT_EQ(t.q("SELECT qty FROM goods WHERE code = '000501'"), D("36"));
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000501' AND shop = 'MAIN'"), D("36"));

    // A ratio giving no whole unit still writes and posts the in line, with 0; the next number follows.
    r = breakdown::breakDown(t.db(), t.ctx(), {"000600", "000501", D("2"), r.templ});
    ASSERT_EQ(r.result, bills::Result::Done);
    EXPECT_EQ(r.refno, "SA00000002");
    // 2 x 0.2 = 0.4 rounds to 0, yet the movement is written, so each document for known goods has
    // both sides in the history.
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE inoutflag = 'I' AND qty = 0"), 1);
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000600' AND shop = 'MAIN'"), D("-2")); // unchecked

    // The units removed while the dialog was open: the in line keeps the name and ratio the dialog showed,
    // without unit or stock before, and only the pack moves.
    t.db().exec("DELETE FROM goods WHERE code = '000501'");
    r = breakdown::breakDown(
        t.db(), t.ctx(), {"000500", "000501", D("1"), r.templ, "可樂(箱)", "可樂", std::optional<Decimal>(D("12"))});
    // The ratio passed in is needed now, as the goods row that could confirm the units is gone: 1
    // x 12 = 12.
    ASSERT_EQ(r.result, bills::Result::Done);
    Record in = t.db().queryOne("SELECT * FROM stock_adjtran WHERE unicode = ? AND stock_in = 'MAIN'", {r.unicode});
    EXPECT_EQ(in.text("prod_name"), "可樂");
    EXPECT_EQ(in.decimal("qty"), D("12"));
    EXPECT_EQ(in.text("unit"), "");
    EXPECT_EQ(in.decimal("qty_org"), Decimal());
    // These are the 36 from the first document and the 0 from the second; the third adds none.
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '000501'"), 2); // the two before
    // The shop row outlives its goods and stays at 36, where posting the in line would have made
    // it 48.
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000501' AND shop = 'MAIN'"), D("36"));
    EXPECT_EQ(t.q("SELECT qty FROM goods WHERE code = '000500'"), D("6"));
}

TEST(BreakDown, NoNumberOrAFailedWriteMovesNothing) {
    Shop t;
    // The template has no digits to count with, so no number can be drawn and the call returns
    // before writing.
    auto r = breakdown::breakDown(t.db(), t.ctx(), {"000500", "000501", D("1"), "SA"});
    EXPECT_EQ(r.result, bills::Result::NoNumber);
    EXPECT_EQ(r.message, "Please correct document format: SA");
    // Refuses only the in movement. By then the document and the out movement are written, so the
    // checks below prove that these are rolled back too.
    t.db().exec("CREATE TRIGGER full BEFORE INSERT ON g_history WHEN new.inoutflag = 'I' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(breakdown::breakDown(t.db(), t.ctx(), {"000500", "000501", D("1"), "SA00000001"}), StoreError);
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj") + t.count("SELECT count(*) FROM stock_adjtran") +
                  t.count("SELECT count(*) FROM g_history"),
              0);
    EXPECT_EQ(t.q("SELECT qty FROM goods WHERE code = '000500'"), D("10"));
    EXPECT_EQ(t.q("SELECT qty FROM goods_stock WHERE code = '000500' AND shop = 'MAIN'"), D("4"));
}
