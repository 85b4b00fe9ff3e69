// Every back-office screen opens on a shop whose growing tables hold years of trade and reads them by
// their indexes: a list's first window, its lookups, its combos. A screen added later is held to it too.

#include "support/office.h"
#include "support/plans.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <set>

using namespace orl;

namespace {

// Bills, lines, movements, members, goods and log rows, enough that a read from end to end shows in the
// plan of a file without statistics as well as with them.
void addYears(Database& db) {
    Transaction tx(db);
    auto run = [&](const char* sql) { db.exec(QString::fromLatin1(sql), {5000}); }; // ?1: the bills
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, cust_code, total_amt, inv_amt) "
        "SELECT printf('INV%08d', i), printf('K%08d', i), 'I', datetime('2026-12-29 20:00:00', "
        "printf('-%d minutes', (?1 - i) * 26)), 'MAIN', CASE WHEN i % 5 = 0 THEN printf('M%04d', i % 100) "
        "ELSE '' END, 38000000, 38000000 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, amt) "
        "SELECT printf('INV%08d', i), printf('K%08d', i), printf('%06d', 100000 + i % 500), '貨品', 1000000, "
        "38000000 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 / 10) "
        "INSERT INTO goods (code, name, price) SELECT printf('%06d', 100000 + i), '貨品 ' || i, 38000000 FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 / 50) "
        "INSERT INTO customer (code, name) SELECT printf('M%04d', i), '會員 ' || i FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO g_history (refno, prod_code, date, qty, inoutflag, shop) SELECT printf('INV%08d', i), "
        "printf('%06d', 100000 + i % 500), '2026-06-01', 1000000, 'O', 'MAIN' FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO logfile (user_id, action, action_time) "
        "SELECT 'ADMIN', 'SETTLE', datetime('2026-01-01', printf('+%d minutes', i)) FROM n");
    tx.commit();
}

} // namespace

TEST(Plans, EveryOfficeScreenOpensReadingTheGrowingTablesByIndexes) {
    test::Office o;
    o.signOn();
    addYears(o.shop.db());
    test::Boxes boxes;
    Database& db = o.shop.db();
    QString screen;
    std::set<std::pair<QString, QString>> found; // screen, statement
    db.setPrepareWatch([&](const QString& sql) {
        if (!test::unboundedReads(db, sql).isEmpty())
            found.emplace(screen, sql);
    });
    for (const QString& name : o.screens.names()) {
        screen = name;
        ui::AppForm* f = o.open(name);
        ASSERT_TRUE(f) << name.toStdString();
        QApplication::processEvents();
        f->close();
    }
    db.setPrepareWatch({});
    for (const auto& [name, sql] : found)
        ADD_FAILURE() << name.toStdString() << ": " << sql.toStdString();
}
