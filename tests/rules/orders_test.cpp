/*
 * Tests how orders are placed, changed, cancelled and listed, using a temporary shop database. An
 * order is a header of type 'O' in ar_invoice with its lines in ar_invtran; orders::place writes
 * both, for a new order as well as for a change. Invoices of type 'I' that name the order supply
 * the shipped quantities and the deposits used, which a change counts again. The tests therefore
 * insert invoices between two calls of place and compare the stored rows. Failed writes are forced
 * with triggers and a second station, to show that an order is stored whole or not at all.
 */
#include "rules/orders.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace orl;

namespace {

// The text has to be a valid number in plain ASCII, because the parsed result is dereferenced
// without a test.
Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

// Amounts go in as millionths, so 12340000 is 12.34. The same goods have 7 in MAIN and 9 in SHOP2,
// so reading the wrong shop, or the sum of both, would show.
struct Shop : test::TempShop {
    Shop() {
        db().exec("INSERT INTO goods (code, name, unit, unit_qty, price, qty) VALUES "
                  "('000101', '叉燒飯', '碗', 1000000, 12340000, 0), ('000200', '雙人餐', '份', 2000000, 30000000, 0)");
        db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000101', 'MAIN', 7000000), "
                  "('000101', 'SHOP2', 9000000)");
    }
    // Reads the clock at each call, so a test that moves the clock gets the new time in its next
    // write.
    bills::Context ctx(const char* user = "ADMIN") { return {user, "MAIN", "HK$", clock().now()}; }
    qint64 count(const char* sql, const QVariantList& p = {}) { return db().scalar(sql, p).toLongLong(); }
    Record header(const QString& refno) { return db().queryOne("SELECT * FROM ar_invoice WHERE refno = ?", {refno}); }
    std::vector<Record> lines(const QString& refno) {
        return db().query("SELECT * FROM ar_invtran WHERE refno = ? ORDER BY recno", {refno});
    }
    // A take-away bill that ships `qty` of `code` against an order and takes `deposit` of it.
    void invoice(const char* refno, const char* orderNo, const char* code, const char* qty, const char* deposit,
                 bool cancelled = false) {
        // Header and line share the key "K" + refno, and both carry order_no: deposits are found
        // through the header and shipped quantities through the line. The line of a cancelled
        // invoice looks like any other; only f_cancel on its header rules it out.
        db().exec("INSERT INTO ar_invoice (refno, unicode, type, order_no, deposit_amt, f_cancel) VALUES "
                  "(?, ?, 'I', ?, ?, ?)",
                  {refno, QString("K") + refno, orderNo, dec(D(deposit)), cancelled ? 1 : 0});
        db().exec("INSERT INTO ar_invtran (refno, unicode, prod_code, qty, order_no) VALUES (?, ?, ?, ?, ?)",
                  {refno, QString("K") + refno, code, dec(D(qty)), orderNo});
    }
};

bills::Line line(const char* code, const char* qty, const char* price, const char* discount = "0") {
    bills::Line l;
    l.prodCode = code;
    l.prodName = QString("品") + code;
    l.unit = "份";
    l.qty = D(qty);
    l.unitPrice = D(price);
    l.discount = D(discount);
    l.unitQty = D("2"); // never divides an order's amounts
    return l;
}

// The amount due is the sum of the line amounts rounded to one decimal. It is worked out once
// here, so a caller that alters the lines afterwards has to set orderAmt again.
orders::PlaceInput newOrder(std::vector<bills::Line> lines, const char* deposit = "0", const char* paid = "0") {
    orders::PlaceInput in;
    in.lines = std::move(lines);
    in.templ = "P0000";
    in.header.depositAmt = D(deposit);
    in.header.paid1 = D(paid);
    in.orderAmt = orders::total(in.lines).rounded(1);
    return in;
}

} // namespace

TEST(PlaceOrder, NumbersAndWritesHeaderAndLinesWithoutMovingStock) {
    Shop t;
    // 2 × 12.34 less 10 % is 22.212: 22.21 stored; 1 × 30.00 at a unit quantity of 2 is 30.00.
    auto in = newOrder({line("000101", "2", "12.34", "10"), line("000200", "1", "30"), line("000300", "7", "1")}, "100",
                       "200");
    // A line marked deleted stays in the list but is neither counted nor stored. Its 7 would have
    // made the sum 59.21 instead of 52.21.
    in.lines[2].deleted = true;
    in.orderAmt = orders::total(in.lines).rounded(1);
    in.header.custCode = "M001";
    in.header.custName = "陳大文";
    in.header.paytype1 = "CASH";
    ASSERT_EQ(in.orderAmt, D("52.2"));
    auto out = orders::place(t.db(), t.ctx(), in);
    ASSERT_EQ(out.result, bills::Result::Done);
    // The template itself is the first number when no document bears it yet.
    EXPECT_EQ(out.refno, "P0000");
    EXPECT_EQ(out.templ, "P0000");
    EXPECT_EQ(out.unicode.size(), 8 + 5);
    EXPECT_TRUE(out.unicode.endsWith("P0000"));
    Record h = t.header("P0000");
    EXPECT_EQ(h.text("type"), "O");
    EXPECT_EQ(h.text("type_name"), "SALES MEMO");
    EXPECT_EQ(h.text("inv_date"), "2026-12-29 10:30:00");
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    EXPECT_EQ(h.text("c_time"), "2026-12-29 10:30:00");
    EXPECT_EQ(h.text("e_man"), "");
    EXPECT_EQ(h.text("sales_code"), "ADMIN");
    EXPECT_EQ(h.text("shop"), "MAIN");
    EXPECT_EQ(h.text("cust_name"), "陳大文");
    EXPECT_EQ(h.text("currency"), "HK$");
    EXPECT_EQ(h.decimal("total_amt"), D("52.21")); // the line amounts' sum, not rounded again
    EXPECT_EQ(h.decimal("inv_amt"), D("52.2"));
    EXPECT_EQ(h.decimal("deposit_amt"), D("100"));
    // What is due now is the deposit, not the order's amount: 200 paid less 100 leaves 100 change,
    // although the order comes to 52.2.
    EXPECT_EQ(h.decimal("rate_amt"), D("100"));
    EXPECT_EQ(h.decimal("paid1_amt"), D("200"));
    EXPECT_EQ(h.decimal("change_amt"), D("100"));
    // Stays zero at this stage: it sums the deposits that invoices have used, not the one just
    // taken.
    EXPECT_EQ(h.decimal("deposit_paid"), Decimal());
    EXPECT_EQ(h.text("order_no"), "");
    auto ls = t.lines("P0000");
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0].text("unicode"), out.unicode);
    // 12.34 less 10 % is 11.106, stored as 11.11. The amount comes from the unrounded price, 2 ×
    // 11.106 = 22.212, as 2 × 11.11 would give 22.22.
    EXPECT_EQ(ls[0].decimal("disc_price"), D("11.11"));
    EXPECT_EQ(ls[0].decimal("amt"), D("22.21"));
    EXPECT_EQ(ls[0].decimal("shipped"), Decimal());
    EXPECT_EQ(ls[0].decimal("back_order"), D("2"));
    EXPECT_EQ(ls[0].decimal("unit_qty"), Decimal()); // not written
    EXPECT_EQ(ls[1].decimal("amt"), D("30"));
    EXPECT_EQ(ls[1].text("prod_name"), "品000200");
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    EXPECT_EQ(t.count("SELECT qty FROM goods WHERE code = '000101'"), 0);

    // The next order: the template holds the last number; one written meanwhile elsewhere is passed over.
    t.db().exec("INSERT INTO ar_invoice (refno, type) VALUES ('P0001', 'I')");
    // P0000 is now in use and so is P0001, though by an invoice: orders and invoices draw on the
    // same numbers.
    in.templ = out.templ;
    out = orders::place(t.db(), t.ctx(), in);
    EXPECT_EQ(out.refno, "P0002");
}

TEST(PlaceOrder, NoNumberOrAFailedWriteStoresNothing) {
    Shop t;
    // Neither an empty template nor a bare "P" yields a number, and the refusal comes with a
    // message for the user.
    for (const char* templ : {"", "P"}) {
        auto in = newOrder({line("000101", "1", "10")});
        in.templ = templ;
        auto out = orders::place(t.db(), t.ctx(), in);
        EXPECT_EQ(out.result, bills::Result::NoNumber) << templ;
        EXPECT_FALSE(out.message.isEmpty());
    }
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0); // never a "???" order

    // A line that cannot be written takes the header with it.
    t.db().exec("CREATE TRIGGER full BEFORE INSERT ON ar_invtran BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(orders::place(t.db(), t.ctx(), newOrder({line("000101", "1", "10")})), StoreError);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);
    t.db().exec("DROP TRIGGER full");

    // Another station keeps the database busy: nothing is stored, and the error says so.
    auto other = t.otherStation();
    // Keeps the test short: the write gives up after 50 ms.
    t.db().setBusyWait(std::chrono::milliseconds(50));
    // Declared after the other connection, so the transaction is destroyed before the connection
    // it runs on.
    std::optional<Transaction> blocker;
    blocker.emplace(*other);
    // Changes no value, but as a write it makes the other station hold the database's write lock
    // until the blocker is reset.
    other->exec("UPDATE goods SET name = name");
    EXPECT_THROW(orders::place(t.db(), t.ctx(), newOrder({line("000101", "1", "10")})), BusyError);
    blocker.reset();
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 0);
}

TEST(ChangeOrder, RewritesLinesAndRecountsShippedAndDeposits) {
    Shop t;
    auto placed = orders::place(
        t.db(), t.ctx(),
        newOrder({line("000101", "5", "10"), line("000200", "1", "30"), line("000300", "1", "5")}, "50", "50"));
    ASSERT_EQ(placed.result, bills::Result::Done);
    auto shown = orders::load(t.db(), "P0000", "MAIN");
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->lines.size(), 3u);
    EXPECT_EQ(shown->lines[0].stockQty, D("7")); // this shop's stock, not the other's
    // Goods without a stock row in this shop show 0.
    EXPECT_EQ(shown->lines[1].stockQty, Decimal());
    EXPECT_EQ(shown->header.depositAmt, D("50"));

    // Nothing shipped yet: three lines become two, the third stored line goes; deposit_paid stays.
    t.clock().set(QDateTime(QDate(2026, 12, 30), QTime(9, 0, 0)));
    // A change takes no template: number and key come with the loaded header.
    orders::PlaceInput in;
    in.change = true;
    in.header = shown->header;
    in.lines = shown->lines;
    in.lines[2].deleted = true;
    in.header.depositAmt = D("60");
    // Without the deleted line, 5 × 10 + 1 × 30 = 80.
    in.orderAmt = D("80");
    auto out = orders::place(t.db(), t.ctx("MAY"), in);
    ASSERT_EQ(out.result, bills::Result::Done);
    EXPECT_EQ(out.unicode, placed.unicode);
    Record h = t.header("P0000");
    // Key, date and creator stay those of the first writing; the editor, the edit time and
    // sales_code follow the user who made the change.
    EXPECT_EQ(h.text("unicode"), placed.unicode);
    EXPECT_EQ(h.text("inv_date"), "2026-12-29 10:30:00");
    EXPECT_EQ(h.text("c_man"), "ADMIN");
    EXPECT_EQ(h.text("e_man"), "MAY");
    EXPECT_EQ(h.text("e_time"), "2026-12-30 09:00:00");
    EXPECT_EQ(h.text("sales_code"), "MAY");
    EXPECT_EQ(h.decimal("deposit_amt"), D("60"));
    EXPECT_EQ(h.decimal("deposit_paid"), Decimal());
    EXPECT_EQ(h.decimal("total_amt"), D("80"));
    auto ls = t.lines("P0000");
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[1].decimal("back_order"), D("1"));

    // Live invoices have shipped 3 of 000101 and paid 40 + 15; a cancelled one counts for nothing.
    // Two lines of the same goods each get the goods' whole shipped quantity.
    t.invoice("I1", "P0000", "000101", "2", "40");
    t.invoice("I2", "P0000", "000101", "1", "15");
    t.invoice("I3", "P0000", "000101", "4", "99", true);
    // Starts from the two lines still stored and adds two, one of them for goods the order already
    // has.
    in.lines = orders::load(t.db(), "P0000", "MAIN")->lines;
    in.lines.push_back(line("000101", "4", "10"));
    in.lines.push_back(line("000400", "2", "3"));
    out = orders::place(t.db(), t.ctx("MAY"), in);
    ASSERT_EQ(out.result, bills::Result::Done);
    ls = t.lines("P0000");
    ASSERT_EQ(ls.size(), 4u);
    // Shipped is 2 + 1 = 3, without the 4 on the cancelled I3. It is not shared out between the
    // two lines of 000101: they keep 5 - 3 = 2 and 4 - 3 = 1 on back order.
    EXPECT_EQ(ls[0].decimal("shipped"), D("3"));
    EXPECT_EQ(ls[0].decimal("back_order"), D("2"));
    EXPECT_EQ(ls[1].decimal("shipped"), Decimal());
    EXPECT_EQ(ls[2].decimal("shipped"), D("3"));
    EXPECT_EQ(ls[2].decimal("back_order"), D("1"));
    EXPECT_EQ(ls[3].text("unicode"), placed.unicode); // appended with the order's key and number
    EXPECT_EQ(ls[3].decimal("shipped"), Decimal());
    // 40 + 15, again without the cancelled invoice's 99.
    EXPECT_EQ(t.header("P0000").decimal("deposit_paid"), D("55"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice WHERE type = 'O'"), 1);

    // A change whose lines cannot be written leaves the header and its recount as they were.
    t.invoice("I4", "P0000", "000400", "1", "10");
    t.db().exec("CREATE TRIGGER full BEFORE DELETE ON ar_invtran BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto shorter = in;
    // Leaves three stored lines to be removed, which is what sets off the trigger.
    shorter.lines.resize(1);
    EXPECT_THROW(orders::place(t.db(), t.ctx("BOB"), shorter), StoreError);
    EXPECT_EQ(t.header("P0000").text("e_man"), "MAY");
    EXPECT_EQ(t.header("P0000").decimal("deposit_paid"), D("55"));
    EXPECT_EQ(t.lines("P0000").size(), 4u);
    t.db().exec("DROP TRIGGER full");

    // The order has gone meanwhile: nothing is written.
    t.otherStation()->exec("DELETE FROM ar_invoice WHERE refno = 'P0000'");
    in.lines.resize(1);
    out = orders::place(t.db(), t.ctx("MAY"), in);
    EXPECT_EQ(out.result, bills::Result::NoRecord);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'P0000'"), 4);
    // The four invoices I1 to I4: a change does not bring a vanished order back.
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 4);
}

TEST(CancelOrder, MarksItAndTheOpenListLeavesItOut) {
    Shop t;
    // All three start from the template P0000 and pass over the numbers in use, giving P0000,
    // P0001 and P0002.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(orders::place(t.db(), t.ctx(), newOrder({line("000101", "1", "10")}, "5", "5")).result,
                  bills::Result::Done);
    t.db().exec("UPDATE ar_invoice SET shop = 'SHOP2', inv_date = '2020-01-01 08:00:00' WHERE refno = 'P0001'");
    // Two rows the list has to leave out: an order already complete and an invoice.
    t.db().exec("INSERT INTO ar_invoice (refno, type, f_cmp) VALUES ('P0100', 'O', 1), ('Q0001', 'I', 0)");
    std::vector<QString> listed;
    for (const auto& o : orders::openOrders(t.db()))
        listed.push_back(o.refno);
    EXPECT_EQ(listed, (std::vector<QString>{"P0002", "P0001", "P0000"})); // any date and shop, highest first
    QString key = t.header("P0002").text("unicode");
    // Cancelling goes by the order's key, not its number. It only sets the flag; deposit and lines
    // are kept.
    ASSERT_EQ(orders::cancel(t.db(), key).result, bills::Result::Done);
    Record h = t.header("P0002");
    EXPECT_EQ(h.flag("f_cancel"), true);
    EXPECT_EQ(h.decimal("deposit_amt"), D("5"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'P0002'"), 1);
    EXPECT_EQ(orders::openOrders(t.db()).size(), 2u);
    EXPECT_EQ(orders::cancel(t.db(), "NOSUCHKEY").result, bills::Result::NoRecord);
}

TEST(OrderQueries, EveryLookUpIsBoundedByAnIndex) {
    Shop t;
    // Joins the detail column of SQLite's query plan into one text, in which the name of the
    // chosen index can be looked for.
    auto plan = [&](const char* sql) {
        QString p;
        for (const Record& r : t.db().query(QString("EXPLAIN QUERY PLAN ") + sql))
            p += r.text("detail") + "; ";
        return p;
    };
    // The statements are spelled out here, so when a look-up or an index changes, its text here
    // has to follow. Losing an index would not alter a result, only make the look-up read the
    // whole table.
    EXPECT_TRUE(plan("SELECT refno FROM ar_invoice WHERE type = 'O' AND f_cmp = 0 AND f_cancel = 0 ORDER BY refno "
                     "DESC")
                    .contains("ar_invoice_open_orders"));
    EXPECT_TRUE(plan("SELECT sum(deposit_amt) FROM ar_invoice WHERE order_no = 'P1' AND type = 'I' AND f_cancel = 0")
                    .contains("ar_invoice_order_no_i"));
    EXPECT_TRUE(plan("SELECT l.prod_code FROM ar_invtran l JOIN ar_invoice h ON h.unicode = l.unicode "
                     "WHERE l.order_no = 'P1' AND h.type = 'I'")
                    .contains("ar_invtran_order_no"));
}
