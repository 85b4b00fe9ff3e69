// The customer order's and the break-down's figures: placing a twenty-line order and breaking a pack
// into units, each beside the bare transaction of the same rows, on a shop with 100,000 bills and orders.

#include "bench.h"
#include "rules/breakdown.h"
#include "rules/newfolder.h"
#include "rules/orders.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace orl::bench {
namespace {

// Fills the folder and closes it again on return; orderFigures then opens the same file afresh.
void makeShop(const QString& root) {
    auto db = makeDataFolder(DataFolder::at(root));
    Transaction tx(*db);
    db->exec("INSERT INTO system (shop, fmt_order, fmt_adj) VALUES ('MAIN', 'ORD0000000', 'SA00000001')");
    // Amounts are stored in millionths: the pack costs 190 and holds 24 of the unit named in
    // codeto, which sells at 9.
    db->exec("INSERT INTO goods (code, name, unit, unit_qty, price, codeto, unit_rate) VALUES "
             "('000701', '可樂(箱)', '箱', 1000000, 190000000, '000306', 24000000), "
             "('000306', '可樂', '罐', 1000000, 9000000, '', 0)");
    // Codes 000100 to 000119, the same that twentyLines puts on its order.
    for (int i = 0; i < 20; ++i)
        db->exec("INSERT INTO goods (code, name, unit, unit_qty, price) VALUES (?, ?, '份', 1000000, 48000000)",
                 {QString("0001%1").arg(i, 2, 10, QChar('0')), QString("飯 %1").arg(i)});
    // A trading history for the number look-ups to search.
    db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
             "INSERT INTO ar_invoice (refno, unicode, type, inv_date) SELECT printf('INV%08d', i), "
             "printf('K%08d', i), CASE WHEN i % 50 = 0 THEN 'O' ELSE 'I' END, '2026-12-01 12:00:00' FROM n");
    // Counts up to 20,000 inside SQLite, one row a number. These refnos begin with SB and those of
    // bareBreakDown with C, so the two never meet.
    db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
             "INSERT INTO stock_adj (refno, unicode, date, \"desc\") SELECT printf('SB%08d', i), "
             "printf('A%08d', i), '2026-12-01', '拆貨' FROM n");
    tx.commit();
}

// Builds the same order each time but for templ, the number template the caller carries from one
// placing to the next.
orders::PlaceInput twentyLines(const QString& templ) {
    orders::PlaceInput in;
    for (int i = 0; i < 20; ++i) {
        bills::Line l;
        l.prodCode = QString("0001%1").arg(i, 2, 10, QChar('0'));
        l.prodName = "飯";
        l.unit = "份";
        // Two at 48 less 5 per cent is 2 x 45.60 = 91.20 a line, and 1,824.00 for the twenty: the
        // amounts barePlace writes in millionths.
        l.qty = Decimal::fromInt(2);
        l.unitPrice = Decimal::fromInt(48);
        l.discount = Decimal::fromInt(5);
        in.lines.push_back(l);
    }
    in.templ = templ;
    in.orderAmt = orders::total(in.lines).rounded(1);
    in.header.depositAmt = Decimal::fromInt(500);
    // The whole deposit of 500 is entered as the first payment.
    in.header.paid1 = in.header.depositAmt;
    return in;
}

// Prepares, runs and drops one statement. An empty a binds nothing, so it suits only SQL without a
// parameter, such as BEGIN and COMMIT.
void run(sqlite3* db, const char* sql, const std::string& a = {}) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (!a.empty())
        sqlite3_bind_text(s, 1, a.c_str(), -1, SQLITE_TRANSIENT);
    // Rows are stepped over unread, so that a SELECT is worked through to its end. A write gives
    // no rows and stops at the first step.
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
}

// The rows a placing writes: the number's look-up, the header and twenty lines.
void barePlace(sqlite3* db, int n) {
    // n must be new on each call to keep the refno new; the callers count it up and never reset
    // it.
    const std::string refno = "B" + std::to_string(n);
    run(db, "BEGIN IMMEDIATE");
    run(db, "SELECT count(*) FROM ar_invoice WHERE refno = ?", refno);
    run(db,
        "INSERT INTO ar_invoice (refno, unicode, type, inv_date, total_amt, inv_amt, deposit_amt) VALUES (?, 'k', 'O', "
        "'2026-12-29 10:00:00', 1824000000, 1824000000, 500000000)",
        refno);
    for (int i = 0; i < 20; ++i)
        run(db,
            "INSERT INTO ar_invtran (unicode, refno, prod_code, prod_name, qty, unit_price, discount, disc_price, amt, "
            "back_order) VALUES ('k', ?, '000100', '飯', 2000000, 48000000, 5000000, 45600000, 91200000, 2000000)",
            refno);
    run(db, "COMMIT");
}

// The rows a break-down writes: the number's look-up, the header, two lines and their postings.
void bareBreakDown(sqlite3* db, int n) {
    const std::string refno = "C" + std::to_string(n);
    run(db, "BEGIN IMMEDIATE");
    run(db, "SELECT count(*) FROM stock_adj WHERE refno = ?", refno);
    run(db, "INSERT INTO stock_adj (refno, unicode, date, \"desc\") VALUES (?, 'k', '2026-12-29', '拆貨')", refno);
    // The pack first, then its unit, each with the same look-ups and postings.
    for (const char* code : {"000701", "000306"}) {
        run(db, "SELECT code, name, unit, unit_rate FROM goods WHERE code = ?", code);
        run(db, "SELECT qty FROM goods_stock WHERE code = ? AND shop = 'MAIN'", code);
        run(db, "INSERT INTO stock_adjtran (unicode, stock_in, prod_code, qty) VALUES ('k', 'MAIN', ?, 1000000)", code);
        run(db, "SELECT recno FROM goods WHERE code = ?", code);
        run(db,
            "INSERT INTO g_history (refno, prod_code, qty, amount, inoutflag, shop) VALUES ('k', ?, 1000000, 0, "
            "'I', 'MAIN')",
            code);
        run(db, "UPDATE goods SET qty = qty + 1000000 WHERE code = ?", code);
        // The first posting of a code in a shop inserts its stock row; later ones meet the
        // conflict and add 1,000,000, one whole unit, to it.
        run(db,
            "INSERT INTO goods_stock (code, shop, qty) VALUES (?, 'MAIN', 1000000) "
            "ON CONFLICT (code, shop) DO UPDATE SET qty = qty + 1000000",
            code);
    }
    run(db, "COMMIT");
}

// The caller owns the handle and has to close it.
sqlite3* bareOpen(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // The system's own connection is open on the same file, so a lock it holds is waited for, up
    // to five seconds, before SQLite answers busy.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Both times are milliseconds for one transaction: 6 beside 3 passes, 6.1 does not.
Figure ratio(const QString& name, double ours, double bare) {
    Figure f{name, ours, bare, "<= 2x its bare transaction", false};
    f.ok = ours <= 2 * bare;
    return f;
}

} // namespace

std::vector<Figure> orderFigures() {
    QTemporaryDir dir;
    makeShop(dir.path());
    auto db = DataFolder::at(dir.path()).open();
    bills::Context ctx{"ADMIN", "MAIN", "HK$", QDateTime::currentDateTime()};
    // The bare side writes into the very file the rules use, so both meet the same tables, indexes
    // and history.
    sqlite3* raw = bareOpen(dir.path() + "/DATA1/KAV10.db");
    const int n = 100;
    // They start as the templates makeShop stored in the system row. Each call returns the
    // template for the next, so the result must be carried on from call to call and from round to
    // round.
    QString orderTempl = "ORD0000000", adjTempl = "SA00000001";
    // Shared by both bare runs and never set back, so every round writes fresh numbers.
    int bareN = 0;
    // A round places a hundred orders; dividing by n gives the time of one.
    const double ours = bestOf(3,
                               [&] {
                                   for (int i = 0; i < n; ++i)
                                       orderTempl = orders::place(*db, ctx, twentyLines(orderTempl)).templ;
                               }) /
                        n;
    const double bare = bestOf(3,
                               [&] {
                                   for (int i = 0; i < n; ++i)
                                       barePlace(raw, bareN++);
                               }) /
                        n;
    // Each call breaks one pack of 000701 into units of 000306, and the shop keeps the stock
    // changes of the rounds before.
    const double oursB =
        bestOf(3,
               [&] {
                   for (int i = 0; i < n; ++i)
                       adjTempl =
                           breakdown::breakDown(*db, ctx, {"000701", "000306", Decimal::fromInt(1), adjTempl}).templ;
               }) /
        n;
    const double bareB = bestOf(3,
                                [&] {
                                    for (int i = 0; i < n; ++i)
                                        bareBreakDown(raw, bareN++);
                                }) /
                         n;
    // Closed by hand, being a plain handle; db and then the folder follow by themselves on return.
    sqlite3_close(raw);
    return {ratio("placing a twenty-line customer order", ours, bare),
            ratio("breaking a pack down into units", oursB, bareB)};
}

} // namespace orl::bench
