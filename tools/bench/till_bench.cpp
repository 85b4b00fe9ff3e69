// The counter's figures: one settle beside the bare transaction, and eight counters settling at once.

#include "bench.h"
#include "rules/bills.h"
#include "rules/newfolder.h"

#include <QTemporaryDir>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace orl::bench {
namespace {

void makeShop(const QString& root) {
    auto db = makeDataFolder(DataFolder::at(root));
    Transaction tx(*db);
    db->exec("INSERT INTO system (shop, fmt_ar, fn_start, fn_end) VALUES ('MAIN', 'INV00000000', '2026-01-01', "
             "'2026-12-31')");
    for (int i = 0; i < 3; ++i)
        db->exec("INSERT INTO goods (code, name, unit, unit_qty, price) VALUES (?, ?, '份', 1000000, 48000000)",
                 {QString("00010%1").arg(i), QString("飯 %1").arg(i)});
    tx.commit();
}

bills::SettleInput threeLines(const QString& templ) {
    bills::SettleInput in;
    for (int i = 0; i < 3; ++i) {
        bills::Line l;
        l.prodCode = QString("00010%1").arg(i);
        l.prodName = "飯";
        l.unit = "份";
        l.qty = Decimal::fromInt(1);
        l.unitQty = Decimal::fromInt(1);
        l.unitPrice = Decimal::fromInt(48);
        l.amt = Decimal::fromInt(48);
        in.lines.push_back(l);
    }
    in.templ = templ;
    in.payAmt = Decimal::fromInt(144);
    in.header.paid1 = in.payAmt;
    return in;
}

// The same rows a settle writes, straight through SQLite: header, three lines, three movements and the
// stock of the goods and of the shop.
void bareSettle(sqlite3* db, int n) {
    auto run = [&](const char* sql, const std::string& a = {}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (!a.empty())
            sqlite3_bind_text(s, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    };
    const std::string refno = "B" + std::to_string(n);
    run("BEGIN IMMEDIATE");
    run("SELECT count(*) FROM ar_invoice WHERE refno = ?", refno);
    run("INSERT INTO ar_invoice (refno, unicode, type, inv_date, total_amt, inv_amt) VALUES (?, 'k', 'I', "
        "'2026-12-29', 144000000, 144000000)",
        refno);
    for (int i = 0; i < 3; ++i) {
        run("INSERT INTO ar_invtran (unicode, refno, prod_code, qty, amt) VALUES ('k', ?, '000100', 1000000, 48000000)",
            refno);
        run("INSERT INTO g_history (refno, prod_code, qty, amount, inoutflag, shop) VALUES (?, '000100', 1000000, "
            "48000000, 'O', 'MAIN')",
            refno);
        run("UPDATE goods SET qty = qty - 1000000 WHERE code = '000100'");
        run("INSERT INTO goods_stock (code, shop, qty) VALUES ('000100', 'MAIN', -1000000) "
            "ON CONFLICT (code, shop) DO UPDATE SET qty = qty - 1000000");
    }
    run("COMMIT");
}

sqlite3* bareOpen(const QString& path, bool ownBusyHandler) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (!ownBusyHandler)
        sqlite3_busy_timeout(db, 5000);
    return db;
}

Figure oneSettle() {
    QTemporaryDir dir;
    makeShop(dir.path());
    auto db = DataFolder::at(dir.path()).open();
    bills::Context ctx{"ADMIN", "MAIN", "HK$", QDateTime::currentDateTime()};
    QString templ = "INV00000000";
    const int n = 200;
    double ours = bestOf(1,
                         [&] {
                             for (int i = 0; i < n; ++i) {
                                 auto out = bills::settle(*db, ctx, threeLines(templ));
                                 templ = out.templ;
                             }
                         }) /
                  n;
    sqlite3* raw = bareOpen(dir.path() + "/DATA1/KAV10.db", false);
    double bare = bestOf(1,
                         [&] {
                             for (int i = 0; i < n; ++i)
                                 bareSettle(raw, i);
                         }) /
                  n;
    sqlite3_close(raw);
    Figure f{"settle of a three-line bill", ours, bare, "<= 2x the bare three-line transaction", false};
    f.ok = ours <= 2 * bare;
    return f;
}

// Eight writers for `seconds`: the worst wait of one settle, and whether any was refused.
struct Crowd {
    double worstMs = 0;
    int refused = 0;
    int done = 0;
};

Crowd crowd(const QString& root, int seconds, bool ours) {
    std::atomic<int> refused{0}, done{0};
    std::atomic<double> worst{0};
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::unique_ptr<Database> db;
            sqlite3* raw = nullptr;
            if (ours)
                db = DataFolder::at(root).open();
            else
                raw = bareOpen(root + "/DATA1/KAV10.db", false);
            bills::Context ctx{"S" + QString::number(t), "MAIN", "HK$", QDateTime::currentDateTime()};
            QString templ = "INV00000000";
            int n = t * 10000000;
            while (std::chrono::steady_clock::now() < until) {
                auto t0 = std::chrono::steady_clock::now();
                bool ok = true;
                if (ours) {
                    try {
                        auto out = bills::settle(*db, ctx, threeLines(templ));
                        ok = out.result == bills::Result::Done;
                        templ = out.templ;
                    } catch (const std::exception&) {
                        ok = false;
                    }
                } else {
                    bareSettle(raw, n++);
                    ok = sqlite3_get_autocommit(raw) != 0;
                    if (!ok)
                        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
                }
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                double w = worst.load();
                while (ms > w && !worst.compare_exchange_weak(w, ms)) {
                }
                (ok ? done : refused)++;
            }
            if (raw)
                sqlite3_close(raw);
        });
    }
    for (auto& th : threads)
        th.join();
    return {worst.load(), refused.load(), done.load()};
}

Figure eightCounters() {
    QTemporaryDir a, b;
    makeShop(a.path());
    makeShop(b.path());
    Crowd ours = crowd(a.path(), 20, true);
    Crowd bare = crowd(b.path(), 20, false);
    Figure f{QStringLiteral("eight counters for 20 s: worst wait (%1 settles)").arg(ours.done), ours.worstMs,
             bare.worstMs, "none refused; worst <= 2x bare SQLite's eight writers", false};
    f.ok = ours.refused == 0 && ours.worstMs <= 2 * std::max(bare.worstMs, 1.0);
    return f;
}

} // namespace

std::vector<Figure> tillFigures() {
    return {oneSettle(), eightCounters()};
}

} // namespace orl::bench
