// The large sample shop as the benchmark and the developers use it: its trade holds together like a
// shop's that traded through the programs.

#include "rules/bills.h"
#include "rules/refill.h"
#include "sample-shop/sample.h"
#include "support/fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace orl;

namespace {

// Every row the postings keep, in the order they were written, the row numbers aside.
struct Postings {
    QStringList movements, goods, shops;
    bool operator==(const Postings&) const = default;
};

Postings postings(Database& db) {
    Postings p;
    auto rows = [&](const char* sql, QStringList& into) {
        for (const Record& r : db.query(QString::fromLatin1(sql)))
            into << r.text("v");
    };
    rows("SELECT refno || '|' || all_refno || '|' || date || '|' || \"desc\" || '|' || prod_code || '|' || qty || '|' "
         "|| amount || '|' || inoutflag || '|' || shop || '|' || size || '|' || color AS v FROM g_history ORDER BY "
         "recno",
         p.movements);
    rows("SELECT code || '|' || qty AS v FROM goods ORDER BY recno", p.goods);
    rows("SELECT code || '|' || shop || '|' || size || '|' || color || '|' || qty AS v FROM goods_stock ORDER BY recno",
         p.shops);
    return p;
}

} // namespace

// The sample's set-based posting gives exactly what posting each bill as its settle does gives, and a
// re-post of the whole file then finds nothing to change.
TEST(LargeSample, BillsCarryTheStockTheirSettlesPost) {
    test::TempShop t;
    Database& db = t.db();
    QRandomGenerator random(20261229);
    sample::addLarge(db, {QString(), true, QDate(2026, 12, 29), &random, 1000}); // 50 goods, 500 bills
    const Postings made = postings(db);
    ASSERT_EQ(made.movements.size(), 1500); // three lines a bill, each with a quantity
    // Every goods item sold: the 1,500 lines drew from all 50.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM goods WHERE qty < 0").toInt(), 50);
    EXPECT_EQ(db.scalar("SELECT sum(qty) FROM goods").toLongLong(),
              -db.scalar("SELECT sum(qty) FROM ar_invtran").toLongLong());

    // The same bills posted one by one, in number order, by the settle's own posting.
    {
        Transaction tx(db);
        db.exec("DELETE FROM g_history");
        db.exec("DELETE FROM goods_stock");
        db.exec("UPDATE goods SET qty = 0");
        for (const Record& b : db.query("SELECT unicode FROM ar_invoice ORDER BY refno, recno"))
            bills::postBill(db, b.text("unicode"));
        tx.commit();
    }
    EXPECT_EQ(postings(db), made);

    refill::run(db, QDate(2026, 1, 1), false);
    EXPECT_EQ(postings(db), made);
}
