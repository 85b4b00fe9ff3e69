#include "rules/adjustments.h"
#include "rules/payables.h"
#include "rules/purchasing.h"
#include "rules/refill.h"
#include "rules/stock.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

namespace {

// Everything a re-post rebuilds, as text, to compare two states of the file.
QString posted(Database& db) {
    QStringList out;
    const char* const movements = "SELECT refno, all_refno, date, \"desc\", prod_code, qty, amount, inoutflag, shop "
                                  "FROM g_history ORDER BY refno, prod_code, inoutflag, shop, qty";
    for (const char* sql : {"SELECT code, qty, cost FROM goods ORDER BY code",
                            "SELECT code, shop, size, color, qty FROM goods_stock ORDER BY code, shop", movements,
                            "SELECT refno, inv_no, amount, r_amount FROM pay_history ORDER BY refno, inv_no, amount",
                            "SELECT refno, out_amt, rate_out FROM ap_invoice ORDER BY refno",
                            "SELECT refno, prod_code, shipped, back_order FROM ap_potran ORDER BY recno",
                            "SELECT refno, f_rtn, deposit_paid, f_cmp FROM ar_invoice ORDER BY refno",
                            "SELECT recno, shipped, back_order FROM ar_invtran ORDER BY recno",
                            "SELECT code, dperiod1, cperiod3 FROM ac_cht ORDER BY code",
                            "SELECT code, ref_no FROM ac_detail ORDER BY recno", "SELECT count(*) FROM history"}) {
        for (const Record& r : db.query(sql)) {
            QStringList cells;
            for (const auto& [k, v] : r.values())
                cells << v.toString();
            out << cells.join('|');
        }
        out << "--";
    }
    return out.join('\n');
}

QStringList movementIndexes(Database& db) {
    QStringList out;
    for (const Record& r : db.query("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'g_history' "
                                    "AND sql IS NOT NULL ORDER BY name"))
        out << r.text("name");
    return out;
}

void must(const documents::Saved& s) {
    if (!s.ok())
        throw std::runtime_error(("refused: " + s.refusal + " " + s.column + " " + s.suffix).toStdString());
}

struct Refill : test::Trading {
    Refill() {
        Station& st = station();
        st.settings.fnStart = QDate(2026, 1, 1);
        must(purchasing::saveOrder(st, doc(rec({{"refno", "PO1"}, {"unicode", "KPO1"}, {"vend_name", "永昌行"}}),
                                           {rec({{"prod_code", "000101"}, {"qty", "20"}, {"unit_price", "3"}}),
                                            rec({{"prod_code", "000101"}, {"qty", "4"}, {"unit_price", "3"}})})));
        must(purchasing::saveBill(
            st, doc(rec({{"refno", "AP1"},
                         {"unicode", "KAP1"},
                         {"vend_code", "V001"},
                         {"vend_name", "永昌行"},
                         {"shop", "MAIN"},
                         {"inv_date", "2026-03-02"}}),
                    {rec({{"prod_code", "000101"}, {"po_no", "PO1"}, {"qty", "5"}, {"unit_price", "4"}}),
                     rec({{"prod_code", "000102"}, {"qty", "10"}, {"unit_price", "2"}})})));
        // Last year's bill, saved when its totals were 50.
        must(purchasing::saveBill(st, doc(rec({{"refno", "AP0"},
                                               {"unicode", "KAP0"},
                                               {"vend_code", "V001"},
                                               {"vend_name", "永昌行"},
                                               {"shop", "MAIN"},
                                               {"inv_date", "2025-11-02"}}),
                                          {rec({{"prod_code", "000103"}, {"qty", "10"}, {"unit_price", "5"}})})));
        must(purchasing::saveReturn(st, doc(rec({{"refno", "PR1"},
                                                 {"unicode", "KPR1"},
                                                 {"vend_code", "V001"},
                                                 {"vend_name", "永昌行"},
                                                 {"shop", "SHOP2"},
                                                 {"inv_date", "2026-03-05"}}),
                                            {rec({{"prod_code", "000102"}, {"qty", "1"}, {"unit_price", "2"}})})));
        must(payables::savePayment(st,
                                   doc(rec({{"refno", "BP1"}, {"unicode", "KBP1"}, {"date", "2026-03-09"}}),
                                       {rec({{"inv_no", "AP0"}, {"r_amt", "20"}, {"rate", "1"}, {"out_amt", "50"}}),
                                        rec({{"inv_no", "AP1"}, {"r_amt", "10"}, {"rate", "1"}, {"out_amt", "40"}})})));
        must(adjustments::save(
            st, doc(rec({{"refno", "ADJ1"}, {"unicode", "KADJ1"}, {"date", "2026-03-10"}}),
                    {rec({{"stock_in", "SHOP2"}, {"stock_out", "MAIN"}, {"prod_code", "000102"}, {"qty", "2"}})})));
        // Counter bills: one with a line of quantity 0 and the return of the first, and a cancelled one.
        db().exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, cust_name, inv_no) VALUES "
                  "('INV1', 'KI1', 'I', '2026-03-11 10:00:00', 'MAIN', '陳生', ''), "
                  "('INV2', 'KI2', 'I', '2026-03-11 11:00:00', 'SHOP2', '', 'INV1'), "
                  "('INV3', 'KI3', 'I', '2026-03-11 12:00:00', 'MAIN', '', ''), "
                  "('ORD1', 'KO1', 'O', '2026-03-11 12:00:00', 'MAIN', '', '')");
        db().exec("UPDATE ar_invoice SET f_cancel = 1 WHERE refno = 'INV3'");
        db().exec("UPDATE ar_invoice SET deposit_paid = 50000000, f_cmp = 1 WHERE refno = 'ORD1'");
        db().exec("INSERT INTO ar_invtran (unicode, refno, prod_code, qty, amt, shipped) VALUES "
                  "('KI1', 'INV1', '000101', 2000000, 20000000, 0), ('KI1', 'INV1', '000103', 0, 0, 0), "
                  "('KI2', 'INV2', '000101', 1000000, 10000000, 0), ('KI3', 'INV3', '000101', 9000000, 0, 0), "
                  "('KI2', 'INV2', '000102 ', 1000000, 2000000, 0), ('KI2', 'INV2', '999999', 1000000, 0, 0), "
                  "('KO1', 'ORD1', '000101', 3000000, 0, 3000000)");
        db().exec("INSERT INTO ac_cht (code, dperiod1, cperiod3) VALUES ('1100', 5000000, 7000000)");
        db().exec("INSERT INTO ac_detail (code, ref_no, date) VALUES ('1100', 'OLD', '2025-12-31'), ('1100', 'NEW', "
                  "'2026-01-01')");
        db().exec("INSERT INTO history (code, ac_code) VALUES ('K', '1100')");
        // The state the re-post must not be fooled by: quantities and open amounts gone astray.
        db().exec("UPDATE goods SET qty = qty + 77000000 WHERE code = '000101'");
        db().exec("UPDATE ap_invoice SET out_amt = 0, rate_out = 0");
    }
};

} // namespace

TEST(Refill, RebuildsTheStateFromTheDocumentsAndASecondRunChangesNothing) {
    Refill t;
    Database& db = t.db();
    const Decimal costBefore = t.goodsCost("000101");
    QStringList shown;
    const QStringList notFound = refill::run(db, QDate(2026, 1, 1), true, {{}, [&](const QString& s) { shown << s; }});
    EXPECT_TRUE(notFound.isEmpty());
    // 000101: bill 5 in, counter bills 2 and 1 out; the cancelled bill and the order move nothing.
    EXPECT_EQ(t.goodsQty("000101"), D("2"));
    EXPECT_EQ(t.shopQty("000101", "MAIN"), D("3"));
    EXPECT_EQ(t.shopQty("000101", "SHOP2"), D("-1"));
    // 000102: bill 10 into MAIN, 2 moved to SHOP2, 1 returned from SHOP2, 1 sold there under its code with a
    // trailing blank. A sold code that is no goods moves nothing.
    EXPECT_EQ(t.shopQty("000102", "MAIN"), D("8"));
    EXPECT_EQ(t.shopQty("000102", "SHOP2"), D("0"));
    EXPECT_EQ(t.goodsQty("000102"), D("8"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '999999'"), 0);
    // The line of quantity 0 moves nothing but leaves its movement and a stock row of 0.
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE refno = 'KI1' AND prod_code = '000103'"), 1);
    EXPECT_EQ(t.goodsCost("000101"), costBefore);
    // Receipts: the first order line of the goods takes the whole 5.
    EXPECT_EQ(t.row("SELECT shipped, back_order FROM ap_potran ORDER BY recno").decimal("shipped"), D("5"));
    EXPECT_EQ(t.row("SELECT shipped, back_order FROM ap_potran ORDER BY recno LIMIT 1 OFFSET 1").decimal("back_order"),
              D("4"));
    // Open amounts: this year's bill from its totals, last year's from what it was saved with, less the payments.
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE refno = 'AP1'").decimal("out_amt"), D("30"));
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE refno = 'AP0'").decimal("out_amt"), D("30"));
    EXPECT_EQ(t.row("SELECT f_rtn FROM ar_invoice WHERE refno = 'INV1'").flag("f_rtn"), true);
    EXPECT_EQ(t.row("SELECT deposit_paid FROM ar_invoice WHERE refno = 'ORD1'").decimal("deposit_paid"), Decimal());
    EXPECT_EQ(t.row("SELECT back_order FROM ar_invtran WHERE refno = 'ORD1'").decimal("back_order"), D("3"));
    // The ledger keeps only last year's lines and no totals or log.
    EXPECT_EQ(t.count("SELECT count(*) FROM ac_detail"), 1);
    EXPECT_EQ(t.count("SELECT dperiod1 + cperiod3 FROM ac_cht"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM history"), 0);
    EXPECT_TRUE(shown.contains("AP INVOICE :AP1"));
    EXPECT_TRUE(shown.contains("AP PO :PO1"));
    EXPECT_TRUE(shown.contains("AP PAYMENT :BP1"));
    EXPECT_TRUE(shown.contains("AR INVOICE :ORD1"));
    EXPECT_TRUE(shown.contains("STOCK ADJUSTMENT :ADJ1"));

    const QString first = posted(db);
    refill::run(db, QDate(2026, 1, 1), true);
    EXPECT_EQ(posted(db), first);
    // The movements' indexes, made again from the rows written in bulk.
    EXPECT_EQ(movementIndexes(db), QStringList({"g_history_prod_date_i", "g_history_prod_i", "g_history_refno_i"}));
}

// The replays post the documents kind by kind, not in the order they were saved, so a moving average
// worked out again would differ from the one the saves left: a receipt at 3.00 sold out, a receipt at
// 5.00 onto no stock (cost 5.00), a return of 2 at 6.00 (cost 4.75). Worked again it would be 3.777778.
TEST(Refill, LeavesEveryCostAsTheSavesLeftIt) {
    test::Trading t;
    Station& st = t.station();
    Database& db = t.db();
    must(purchasing::saveOrder(st, doc(rec({{"refno", "PO1"}, {"unicode", "KPO1"}, {"vend_name", "永昌行"}}),
                                       {rec({{"prod_code", "000103"}, {"qty", "30"}, {"unit_price", "3"}})})));
    auto bill = [&](const char* refno, const char* date, const char* price) {
        must(purchasing::saveBill(
            st, doc(rec({{"refno", refno},
                         {"vend_code", "V001"},
                         {"vend_name", "永昌行"},
                         {"shop", "MAIN"},
                         {"inv_date", date}}),
                    {rec({{"prod_code", "000103"}, {"po_no", "PO1"}, {"qty", "10"}, {"unit_price", price}})})));
    };
    bill("AP1", "2026-03-02", "3");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES "
            "('INV1', 'KI1', 'I', '2026-03-03 10:00:00', 'MAIN')");
    db.exec("INSERT INTO ar_invtran (unicode, refno, prod_code, qty, amt, back_order) VALUES "
            "('KI1', 'INV1', '000103', 10000000, 80000000, 10000000)");
    {
        Transaction tx(db);
        stock::post(db, {"KI1", "INV1", "2026-03-03", ""}, {{"000103", D("10"), D("80"), 'O', "MAIN"}});
        tx.commit();
    }
    bill("AP2", "2026-03-04", "5");
    must(purchasing::saveReturn(st, doc(rec({{"refno", "PR1"},
                                             {"vend_code", "V001"},
                                             {"vend_name", "永昌行"},
                                             {"shop", "MAIN"},
                                             {"inv_date", "2026-03-05"}}),
                                        {rec({{"prod_code", "000103"}, {"qty", "2"}, {"unit_price", "6"}})})));
    must(payables::savePayment(st, doc(rec({{"refno", "BP1"}, {"date", "2026-03-09"}}),
                                       {rec({{"inv_no", "AP1"}, {"r_amt", "12"}, {"rate", "1"}, {"out_amt", "30"}})})));
    ASSERT_EQ(t.goodsCost("000103"), D("4.75"));
    ASSERT_EQ(t.goodsQty("000103"), D("8"));

    const QString before = posted(db);
    EXPECT_TRUE(refill::run(db, QDate(2026, 1, 1), true).isEmpty());
    EXPECT_EQ(posted(db).toStdString(), before.toStdString());
    EXPECT_EQ(t.goodsCost("000103"), D("4.75"));
    EXPECT_EQ(t.row("SELECT shipped FROM ap_potran").decimal("shipped"), D("20"));
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE refno = 'AP1'").decimal("out_amt"), D("18"));
}

TEST(Refill, WithoutAutoCostBillsMoveNoStockButReceiptsAreCounted) {
    Refill t;
    refill::run(t.db(), QDate(2026, 1, 1), false);
    EXPECT_EQ(t.goodsQty("000101"), D("-3"));
    EXPECT_EQ(t.goodsQty("000102"), D("-1")); // the transfer (+2 and -2) and the sale of 1
    EXPECT_EQ(t.row("SELECT shipped FROM ap_potran ORDER BY recno").decimal("shipped"), D("5"));
    // A document of last year saved before its amounts were kept counts with its own totals.
    t.db().exec("UPDATE ap_invoice SET ly_out_amt = 0, ly_rate_out = 0 WHERE refno = 'AP0'");
    refill::run(t.db(), QDate(2026, 1, 1), false);
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE refno = 'AP0'").decimal("out_amt"), D("30"));
    // With no fiscal start every document starts from its own totals and every ledger line goes.
    t.db().exec("UPDATE ap_invoice SET ly_out_amt = 1000000 WHERE refno = 'AP0'");
    refill::run(t.db(), QDate(), false);
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice WHERE refno = 'AP0'").decimal("out_amt"), D("30"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ac_detail"), 0);
}

TEST(Refill, AMissingDocumentIsReportedAndAFailedWriteUndoesEverything) {
    Refill t;
    Database& db = t.db();
    db.exec("UPDATE ap_paytran SET inv_no = 'GONE' WHERE inv_no = 'AP0'");
    EXPECT_EQ(refill::run(db, QDate(2026, 1, 1), true), QStringList{"INVOICE:GONE NOT FOUND!"});

    db.exec("UPDATE goods SET qty = 123000000 WHERE code = '000103'");
    const QString before = posted(db);
    db.exec("CREATE TEMP TRIGGER refuse_movement BEFORE INSERT ON g_history WHEN NEW.refno = 'KADJ1' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(refill::run(db, QDate(2026, 1, 1), true), StoreError);
    EXPECT_EQ(posted(db), before);
    EXPECT_EQ(movementIndexes(db).size(), 3);

    // Sales whose quantities together pass what a quantity can hold are refused the same way.
    db.exec("DROP TRIGGER temp.refuse_movement");
    db.exec("INSERT INTO ar_invtran (unicode, refno, prod_code, qty) VALUES ('KI1', 'INV1', '000101', "
            "5000000000000000000), "
            "('KI1', 'INV1', '000101', 5000000000000000000)");
    const QString withHugeSales = posted(db);
    EXPECT_THROW(refill::run(db, QDate(2026, 1, 1), true), StoreError);
    EXPECT_EQ(posted(db), withHugeSales);
}

// Many goods sold in two shops, the second shop's bill first: each pair's stock row is made in the order
// of its first movement, and every sum lands on its own goods and shop.
TEST(Refill, SumsTheSalesOfThousandsOfGoodsEachOnItsOwnShopRow) {
    test::Trading t;
    Database& db = t.db();
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO goods (code, name) SELECT printf('M%04d', i), 'item' FROM n");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES "
            "('B1', 'KB1', 'I', '2026-03-11 10:00:00', 'SHOP2'), ('B2', 'KB2', 'I', '2026-03-11 11:00:00', 'MAIN'), "
            "('B3', 'KB3', 'I', '2026-03-11 12:00:00', 'SHOP2')");
    // B1 sells 1 of each, B2 i of each and B3 i of each again, in reverse code order.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO ar_invtran (unicode, refno, prod_code, qty) SELECT 'KB1', 'B1', printf('M%04d', i), 1000000 "
            "FROM n UNION ALL SELECT 'KB2', 'B2', printf('M%04d', i), i * 1000000 FROM n "
            "UNION ALL SELECT * FROM (SELECT 'KB3', 'B3', printf('M%04d', i), i * 1000000 FROM n ORDER BY i DESC)");
    refill::run(db, QDate(2026, 1, 1), true);
    EXPECT_EQ(t.goodsQty("M0001"), D("-3"));
    EXPECT_EQ(t.goodsQty("M1500"), D("-3001"));
    EXPECT_EQ(t.shopQty("M0777", "MAIN"), D("-777"));
    EXPECT_EQ(t.shopQty("M0777", "SHOP2"), D("-778"));
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_stock WHERE code LIKE 'M%'"), 3000);
    // Made in the order of the first movements: every SHOP2 row (bill B1) before every MAIN row (B2).
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_stock s WHERE s.shop = 'SHOP2' AND s.code LIKE 'M%' AND "
                      "s.recno > (SELECT min(recno) FROM goods_stock WHERE shop = 'MAIN' AND code LIKE 'M%')"),
              0);
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_stock a JOIN goods_stock b ON b.shop = a.shop "
                      "AND b.code > a.code AND b.recno < a.recno WHERE a.code LIKE 'M%' AND b.code LIKE 'M%'"),
              0);
}
