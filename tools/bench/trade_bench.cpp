// The trading documents' figures: a 50-line bill and a 50-line memo saved with their postings, a
// payment settling 100 bills, each beside bare SQLite making the same writes in one transaction on a
// file of the same size; and every document screen opened on the last of half a million documents.

#include "bench.h"
#include "libs/screens.h"
#include "rules/memo.h"
#include "rules/newfolder.h"
#include "rules/payables.h"
#include "rules/purchasing.h"
#include "rules/shop.h"
#include "ui/recordform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <variant>

namespace orl::bench {
namespace {

// Documents is the number of rows written for each kind, and Goods is also the modulus the saves
// below use, so the product codes they make, 000001 to 005000, all exist.
constexpr int Documents = 500000, Goods = 5000;

// A head office with goods, and half a million of each kind of document, written by plain SQL.
std::unique_ptr<Database> largeShop(const QTemporaryDir& dir) {
    // One transaction spares a commit for each insert. Supplier bills and the type '2' documents
    // share ap_invoice, so that table gets a million rows and the other document tables half a
    // million each.
    auto db = makeDataFolder(DataFolder::at(dir.path()));
    Transaction tx(*db);
    db->exec("INSERT INTO system (shop, co_name, fn_start, fn_end, fmt_ar, fmt_ap, fmt_bp, fmt_po, fmt_pr, fmt_adj) "
             "VALUES ('MAIN', 'Bench', '2026-01-01', '2026-12-31', 'M00000000', 'B00000000', 'P00000000', 'O00000000', "
             "'R00000000', 'A00000000')");
    db->exec("INSERT INTO vendor (code, name) VALUES ('V001', 'Vendor')");
    // A counter put in front of each INSERT: n yields x from 1 up to the number filled in, and the
    // SELECT makes one row for each x, with x worked into its number and key so that both are
    // distinct.
    const QString rows = QString("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ");
    db->exec(rows.arg(Goods) + "INSERT INTO goods (code, name, unit, unit_qty, price, cost, qty) SELECT printf('%06d', "
                               "x), 'Goods ' || x, 'pc', 1000000, 10000000, 5000000, 100000000 FROM n");
    db->exec(rows.arg(Goods) + "INSERT INTO goods_stock (code, shop, qty) SELECT printf('%06d', x), 'MAIN', 100000000 "
                               "FROM n");
    // Each bill is open for 10, stored as 10000000 millionths, under the numbers B00000001 to
    // B00500000. paymentSave depends on these numbers and amounts.
    db->exec(rows.arg(Documents) +
             "INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_code, vend_name, rate, rate_amt, inv_amt, "
             "out_amt, rate_out, shop) SELECT printf('B%08d', x), 'KB' || x, '1', '2026-06-01', 'V001', 'Vendor', "
             "1000000, 10000000, 10000000, 10000000, 10000000, 'MAIN' FROM n");
    db->exec(rows.arg(Documents) + "INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_name) SELECT "
                                   "printf('R%08d', x), 'KR' || x, '2', '2026-06-01', 'Vendor' FROM n");
    db->exec(rows.arg(Documents) + "INSERT INTO ar_invoice (refno, unicode, type, type_name, inv_date, shop) SELECT "
                                   "printf('M%08d', x), 'KM' || x, 'I', 'SALES MEMO', '2026-06-01 10:00:00', 'MAIN' "
                                   "FROM n");
    db->exec(rows.arg(Documents) + "INSERT INTO ap_po (refno, unicode, date, vend_name) SELECT printf('O%08d', x), "
                                   "'KO' || x, '2026-06-01', 'Vendor' FROM n");
    db->exec(rows.arg(Documents) + "INSERT INTO ap_pay (refno, unicode, date, vend_name) SELECT printf('P%08d', x), "
                                   "'KP' || x, '2026-06-01', 'Vendor' FROM n");
    db->exec(rows.arg(Documents) + "INSERT INTO stock_adj (refno, unicode, date) SELECT printf('A%08d', x), 'KA' || x, "
                                   "'2026-06-01' FROM n");
    tx.commit();
    // Gathered after the rows are in, so the query planner works from the real table sizes.
    db->exec("ANALYZE");
    return db;
}

// Bare SQLite on a copy of the same file: the statements in one transaction, prepared once.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Bare() { sqlite3_close(db); }
    // Compiles, binds, steps once and finalises on each call, so the bare times include preparing
    // the statements. One step is enough to carry out a write, or to fetch the one row of a count.
    void run(const char* sql, const std::vector<std::variant<qint64, std::string>>& args) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        // SQLite numbers its parameters from 1, not 0.
        int i = 1;
        for (const auto& a : args) {
            if (std::holds_alternative<qint64>(a))
                sqlite3_bind_int64(s, i++, std::get<qint64>(a));
            else
                sqlite3_bind_text(s, i++, std::get<std::string>(a).c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Sorts its own copy and leaves the caller's list as it was. The 15 samples give v[7], the eighth
// smallest; with an even number it is the upper of the middle two. The list must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Record value(std::initializer_list<std::pair<const char*, QVariant>> values) {
    Record r;
    for (const auto& [k, v] : values)
        r.set(QString::fromLatin1(k), v);
    return r;
}

struct Run {
    // Members are destroyed in reverse order, so the bare connection, the station and the database
    // go before the folder that holds their files. Keep dir first.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    SystemClock clock;
    std::unique_ptr<Station> st;
    std::unique_ptr<Bare> bare;
    Run() {
        db = largeShop(dir);
        st = std::make_unique<Station>(Station{*db, DataFolder::at(dir.path()), clock, nullptr});
        shop::loadFirst(*st);
        // The user and the sign-on are set by hand, after loadFirst, as no one signs on here.
        st->user = "ADMIN";
        st->signedOn = true;
        // Makes the bill figure include the cost posting, which the bare side matches with its own
        // write to goods.cost.
        st->settings.autoCost = true;
        // Taken when all the rows are in and before any save is timed, so both sides start from
        // the same contents and then grow apart in separate files.
        db->backupTo(dir.filePath("bare.db"));
        bare = std::make_unique<Bare>(dir.filePath("bare.db"));
        bare->exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    }
};

// Times 15 bills on each side in turn, round by round, so a slow spell of the machine tends to
// touch both, and compares the medians so that one stray commit does not decide the figure.
Figure billSave(Run& r) {
    std::vector<double> ours, bare;
    for (int k = 0; k < 15; ++k) {
        documents::Doc d;
        d.header = value({{"refno", QString("NB%1").arg(k)},
                          {"vend_name", "Vendor"},
                          {"inv_date", "2026-12-29"},
                          {"shop", "MAIN"},
                          {"rate", dec(Decimal::fromInt(1))}});
        // Each round takes the next 50 goods: round 0 uses 000001 to 000050 and round 14 uses
        // 000701 to 000750, so no product comes up twice. The bare side works out the same codes.
        for (int l = 0; l < 50; ++l)
            d.lines.push_back(value({{"prod_code", QString("%1").arg(1 + (k * 50 + l) % Goods, 6, 10, QChar('0'))},
                                     {"qty", dec(Decimal::fromInt(3))},
                                     {"unit_price", dec(Decimal::fromInt(7))},
                                     {"po_no", "O00000001"}}));
        // The document is built before the clock starts; only the save is timed.
        ours.push_back(bestOf(1, [&] { purchasing::saveBill(*r.st, d); }));
        bare.push_back(bestOf(1, [&] {
            Bare& b = *r.bare;
            b.exec("BEGIN IMMEDIATE");
            const std::string key = "BK" + std::to_string(k);
            // The total is worked out beforehand: 50 lines of 3 at 7 make 1050, stored as
            // 1050000000.
            b.run(
                "INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_name, rate, rate_amt, inv_amt, out_amt, "
                "rate_out, shop) VALUES (?, ?, '1', '2026-12-29', 'Vendor', 1000000, 1050000000, 1050000000, "
                "1050000000, 1050000000, 'MAIN')",
                {std::string("BB") + std::to_string(k), key});
            for (int l = 0; l < 50; ++l) {
                char code[8];
                std::snprintf(code, sizeof code, "%06d", 1 + (k * 50 + l) % Goods);
                b.run("INSERT INTO ap_invtran (unicode, refno, po_no, prod_code, qty, unit_price, amt) VALUES (?, ?, "
                      "'O00000001', ?, 3000000, 7000000, 21000000)",
                      {key, std::string("BB") + std::to_string(k), std::string(code)});
                // The movement carries the document's key in refno and its visible number in
                // all_refno.
                b.run("INSERT INTO g_history (refno, all_refno, date, prod_code, qty, amount, inoutflag, shop) VALUES "
                      "(?, ?, '2026-12-29', ?, 3000000, 21000000, 'I', 'MAIN')",
                      {key, std::string("BB") + std::to_string(k), std::string(code)});
                // The new cost is a constant, so the bare side pays for the write but not for
                // working a cost out.
                b.run("UPDATE goods SET qty = qty + 3000000, cost = 5500000 WHERE code = ?", {std::string(code)});
                b.run("UPDATE goods_stock SET qty = qty + 3000000 WHERE code = ? AND shop = 'MAIN'",
                      {std::string(code)});
            }
            b.exec("COMMIT");
        }));
    }
    Figure f{"50-line supplier bill Save with posting and cost", median(ours), median(bare), "<= 2x the bare writes",
             false};
    f.ok = f.ours_ms <= 2 * f.bare_ms;
    return f;
}

// Runs like billSave, but the stock goes out, and the header gives no refno, so the number is not
// chosen here. The lines come to 50 × 2 × 10 = 1000 against 2000 paid, which is why the bare
// header has 1000 of change.
Figure memoSave(Run& r) {
    std::vector<double> ours, bare;
    for (int k = 0; k < 15; ++k) {
        documents::Doc d;
        d.header = value({{"shop", "MAIN"},
                          {"inv_date", "2026-12-29 10:00:00"},
                          {"rate", dec(Decimal::fromInt(1))},
                          {"paid1_amt", dec(Decimal::fromInt(2000))}});
        for (int l = 0; l < 50; ++l)
            d.lines.push_back(value({{"prod_code", QString("%1").arg(1 + (k * 50 + l) % Goods, 6, 10, QChar('0'))},
                                     {"qty", dec(Decimal::fromInt(2))},
                                     {"unit_price", dec(Decimal::fromInt(10))},
                                     {"unit_qty", dec(Decimal::fromInt(1))},
                                     {"amt", dec(Decimal::fromInt(20))}}));
        ours.push_back(bestOf(1, [&] { memo::save(*r.st, d, true); }));
        bare.push_back(bestOf(1, [&] {
            Bare& b = *r.bare;
            b.exec("BEGIN IMMEDIATE");
            const std::string key = "MK" + std::to_string(k), no = "MB" + std::to_string(k);
            // The bare counterpart of checking that a number is free before using it; the count is
            // fetched but not acted on.
            b.run("SELECT count(*) FROM ar_invoice WHERE refno = ?", {no});
            b.run("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, total_amt, inv_amt, rate_amt, "
                  "paid1_amt, change_amt) VALUES (?, ?, 'I', '2026-12-29 10:00:00', 'MAIN', 1000000000, 1000000000, "
                  "1000000000, 2000000000, 1000000000)",
                  {no, key});
            for (int l = 0; l < 50; ++l) {
                char code[8];
                std::snprintf(code, sizeof code, "%06d", 1 + (k * 50 + l) % Goods);
                b.run(
                    "INSERT INTO ar_invtran (unicode, refno, prod_code, qty, unit_price, unit_qty, amt) VALUES (?, ?, "
                    "?, 2000000, 10000000, 1000000, 20000000)",
                    {key, no, std::string(code)});
                b.run("INSERT INTO g_history (refno, all_refno, date, prod_code, qty, amount, inoutflag, shop) VALUES "
                      "(?, ?, '2026-12-29', ?, 2000000, 20000000, 'O', 'MAIN')",
                      {key, no, std::string(code)});
                b.run("UPDATE goods SET qty = qty - 2000000 WHERE code = ?", {std::string(code)});
                b.run("UPDATE goods_stock SET qty = qty - 2000000 WHERE code = ? AND shop = 'MAIN'",
                      {std::string(code)});
            }
            // Stores the number just used in the shop's fmt_ar, inside the same transaction as the
            // memo, so the two are kept or lost together.
            b.run("UPDATE system SET fmt_ar = ? WHERE shop = 'MAIN'", {no});
            b.exec("COMMIT");
        }));
    }
    Figure f{"50-line memo Save with posting", median(ours), median(bare), "<= 2x the bare writes", false};
    f.ok = f.ours_ms <= 2 * f.bare_ms;
    return f;
}

// Each payment clears 100 bills in full, and a bill can be cleared once, so every round needs
// bills no earlier round has touched.
Figure paymentSave(Run& r) {
    std::vector<double> ours, bare;
    for (int k = 0; k < 15; ++k) {
        documents::Doc d;
        d.header = value({{"refno", QString("NP%1").arg(k)}, {"vend_code", "V001"}, {"date", "2026-12-29"}});
        // Round 0 pays B00000001 to B00000100 and round 14 pays B00001401 to B00001500. The
        // vendor, the open 10 and the rate of 1 repeat what largeShop wrote for these bills.
        for (int l = 0; l < 100; ++l)
            d.lines.push_back(value({{"inv_no", QString("B%1").arg(1 + k * 100 + l, 8, 10, QChar('0'))},
                                     {"out_amt", dec(Decimal::fromInt(10))},
                                     {"r_amt", dec(Decimal::fromInt(10))},
                                     {"rate", dec(Decimal::fromInt(1))},
                                     {"co_code", "V001"}}));
        ours.push_back(bestOf(1, [&] { payables::savePayment(*r.st, d); }));
        bare.push_back(bestOf(1, [&] {
            Bare& b = *r.bare;
            b.exec("BEGIN IMMEDIATE");
            const std::string key = "PK" + std::to_string(k);
            b.run("INSERT INTO ap_pay (refno, unicode, date, vend_code, amount) VALUES (?, ?, '2026-12-29', 'V001', "
                  "1000000000)",
                  {std::string("PB") + std::to_string(k), key});
            for (int l = 0; l < 100; ++l) {
                char no[24];
                // The bare side pays from B00200000 onwards in its own file, again 100 new bills a
                // round, up to B00201499.
                std::snprintf(no, sizeof no, "B%08d", 200000 + k * 100 + l);
                b.run("INSERT INTO ap_paytran (unicode, refno, inv_no, out_amt, r_amt, rate, amt, co_code) VALUES (?, "
                      "?, ?, 10000000, 10000000, 1000000, 10000000, 'V001')",
                      {key, std::string("PB") + std::to_string(k), std::string(no)});
                // Takes the whole 10 off both balances, so each bill goes from 10000000 to 0.
                b.run("UPDATE ap_invoice SET out_amt = out_amt - 10000000, rate_out = rate_out - 10000000 WHERE "
                      "refno = ? AND type = '1'",
                      {std::string(no)});
                b.run("INSERT INTO pay_history (refno, co_code, inv_no, amount, r_amount) VALUES (?, 'V001', ?, "
                      "10000000, 10000000)",
                      {key, std::string(no)});
            }
            b.exec("COMMIT");
        }));
    }
    Figure f{"payment settling 100 bills", median(ours), median(bare), "<= 2x the bare writes", false};
    f.ok = f.ours_ms <= 2 * f.bare_ms;
    return f;
}

// Opens the screens on the station's own database, not on the bare copy.
std::vector<Figure> screensOpen(Run& r) {
    std::vector<Figure> out;
    ui::ScreenTable screens = office::backOfficeScreens();
    for (const char* name : {"ar_invoice", "ap_po", "ap_invoice", "ap_pr", "ap_payment", "stock_adj"})
        out.push_back(screenOpening(screens, *r.st, name, "opened on the last of 500,000", true));
    return out;
}

} // namespace

// One shop serves all the figures, because filling it with three million documents is far too slow
// to repeat. The braced list runs the saves in the order written, and the screens come after them,
// so they open on tables that have already taken the saves.
std::vector<Figure> tradeFigures() {
    Run r;
    std::vector<Figure> out{billSave(r), memoSave(r), paymentSave(r)};
    for (Figure& f : screensOpen(r))
        out.push_back(f);
    return out;
}

} // namespace orl::bench
