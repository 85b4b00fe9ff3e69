// The counter's figures: one settle beside the bare transaction, and eight counters settling at once.

#include "bench.h"
#include "rules/bills.h"
#include "rules/newfolder.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace orl::bench {
namespace {

// One transaction holds all the rows, so the shop costs one commit. The goods are 000100 to
// 000102, the codes threeLines sells. Quantities and money are stored in millionths: the price
// 48000000 is the 48 that threeLines charges.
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

// The payment has to agree with the lines: 3 lines of 1 at 48 make 144, paid exactly. The template
// comes from the caller because each settle hands back the one for the next bill.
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
// stock of the goods and of the shop. Every step is checked; false (and nothing stored) when SQLite
// refused one, as a settle that others kept from the database is refused.
bool bareSettle(sqlite3* db, int n) {
    // Runs one statement to its end and binds the text only when there is some, so statements
    // without a placeholder leave it out. Rows are stepped over and dropped, which means a SELECT
    // succeeds whether or not it finds anything; only SQLITE_DONE counts as success.
    auto run = [&](const char* sql, const std::string& a = {}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            return false;
        if (!a.empty())
            sqlite3_bind_text(s, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    };
    const std::string refno = "B" + std::to_string(n);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the writes. When it fails no transaction is open, and there is nothing
    // to roll back.
    if (!run("BEGIN IMMEDIATE"))
        return false;
    bool ok = run("SELECT 1 FROM ar_invoice WHERE refno = ? LIMIT 1", refno) &&
              run("INSERT INTO ar_invoice (refno, unicode, type, inv_date, total_amt, inv_amt) VALUES (?, 'k', 'I', "
                  "'2026-12-29', 144000000, 144000000)",
                  refno);
    // The first refused statement clears ok, which ends the loop and skips the commit below.
    for (int i = 0; ok && i < 3; ++i)
        ok = run("INSERT INTO ar_invtran (unicode, refno, prod_code, qty, amt) VALUES ('k', ?, '000100', 1000000, "
                 "48000000)",
                 refno) &&
             run("INSERT INTO g_history (refno, prod_code, qty, amount, inoutflag, shop) VALUES (?, '000100', 1000000, "
                 "48000000, 'O', 'MAIN')",
                 refno) &&
             run("UPDATE goods SET qty = qty - 1000000 WHERE code = '000100'") &&
             run("INSERT INTO goods_stock (code, shop, qty) VALUES ('000100', 'MAIN', -1000000) "
                 "ON CONFLICT (code, shop) DO UPDATE SET qty = qty - 1000000");
    if (ok && run("COMMIT"))
        return true;
    // Reached after a refused statement and also after a refused COMMIT, which leaves the
    // transaction open; without the rollback the next BEGIN on this connection would fail.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// With ownBusyHandler true no timeout is set, and a locked database answers SQLITE_BUSY at once
// unless the caller installs a handler. The caller closes the connection.
sqlite3* bareOpen(const QString& path, bool ownBusyHandler) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // A rollback journal with full synchronisation makes each commit wait for the disk, so the
    // bare figure includes that cost.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (!ownBusyHandler)
        sqlite3_busy_timeout(db, 5000);
    return db;
}

// Both sides work one after the other on the same database file, ours first, and each time is
// divided by the 200 bills to give milliseconds per settle.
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
                                 // Carried into the next round, so each settle starts from the
                                 // template the last one returned.
                                 templ = out.templ;
                             }
                         }) /
                  n;
    sqlite3* raw = bareOpen(dir.path() + "/DATA1/KAV10.db", false);
    bool bareStored = true;
    double bare = bestOf(1,
                         [&] {
                             // The settle stands before the && so that it still runs after an
                             // earlier one has failed; the other way round, one refusal would skip
                             // the rest and make the bare time look short.
                             for (int i = 0; i < n; ++i)
                                 bareStored = bareSettle(raw, i) && bareStored;
                         }) /
                  n;
    sqlite3_close(raw);
    Figure f{"settle of a three-line bill", ours, bare, "<= 2x the bare three-line transaction", false};
    // A bare run that stored less than all its bills is no yardstick, so the figure then fails
    // whatever the times.
    f.ok = bareStored && ours <= 2 * bare;
    return f;
}

// Eight writers for `seconds`: the worst wait of one settle, and whether any was refused.
struct Crowd {
    // The longest single attempt in milliseconds across all the threads, refused attempts
    // included.
    double worstMs = 0;
    // Attempts that threw, returned something other than Done or, on the bare side, came back
    // false.
    int refused = 0;
    int done = 0;
};

// Each thread opens its own connection, through the program's code or bare, and settles in a loop
// until the shared deadline. The counters are captured by reference, which holds because all
// threads are joined before the function returns.
Crowd crowd(const QString& root, int seconds, bool ours) {
    std::atomic<int> refused{0}, done{0};
    std::atomic<double> worst{0};
    // Set before the threads start, so opening the connections uses up part of the time. A settle
    // begun just before the deadline is still finished and counted.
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
            // Each thread numbers its bare bills from its own block of ten million: thread 3
            // starts at B30000000, clear of thread 2, which starts at B20000000.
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
                    ok = bareSettle(raw, n++);
                }
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                double w = worst.load();
                // Raises the shared maximum without a lock. A failed exchange loads the current
                // value into w and the test is made again: if 150 meets a worst of 120 but another
                // thread stores 180 first, w becomes 180 and the loop ends with 180 kept.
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

// Each side has a folder of its own, so the bills of the first crowd do not swell the database of
// the second, and the two crowds run in turn.
Figure eightCounters() {
    QTemporaryDir a, b;
    makeShop(a.path());
    makeShop(b.path());
    Crowd ours = crowd(a.path(), 20, true);
    Crowd bare = crowd(b.path(), 20, false);
    Figure f{QStringLiteral("eight counters for 20 s: worst wait (%1 settles; bare: %2, %3 refused; %4)")
                 .arg(ours.done)
                 .arg(bare.done)
                 .arg(bare.refused)
                 .arg(machineLoad()),
             ours.worstMs, bare.worstMs, "none refused; worst under 300 ms", false};
    // Only our side is judged; the bare crowd's wait and refusals are shown for comparison.
    f.ok = ours.refused == 0 && ours.worstMs < 300;
    return f;
}

// Ten stations as the soak runs them: between settles each reads its pickers and a member's history and
// holds and drops a bill, so readers and writers meet. The worst wait of a settle, and none refused.
Figure tenStations() {
    QTemporaryDir dir;
    makeShop(dir.path());
    const int seconds = 20;
    std::atomic<int> refused{0}, done{0};
    std::atomic<double> worst{0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    threads.reserve(10);
    for (int t = 0; t < 10; ++t) {
        threads.emplace_back([&, t] {
            auto db = DataFolder::at(dir.path()).open();
            // Seeded by station number, so the stations differ from each other but each draws the
            // same sequence in another run.
            QRandomGenerator random(quint32(t + 1));
            bills::Context ctx{"S" + QString::number(t), "MAIN", "HK$", QDateTime::currentDateTime()};
            QString templ = "INV00000000";
            while (std::chrono::steady_clock::now() < until) {
                auto in = threeLines(templ);
                in.header.custCode = QString("M%1").arg(random.bounded(50));
                // The clock starts after the input is built and is read again before the other
                // work, so only the settle is measured.
                auto t0 = std::chrono::steady_clock::now();
                bool ok = false;
                try {
                    auto out = bills::settle(*db, ctx, in);
                    ok = out.result == bills::Result::Done;
                    if (ok)
                        templ = out.templ;
                } catch (const std::exception&) {
                }
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                double w = worst.load();
                while (ms > w && !worst.compare_exchange_weak(w, ms)) {
                }
                (ok ? done : refused)++;
                // A failure in this work is swallowed and does not count as a refused settle; its
                // part is to load the database between settles.
                try {
                    (void)bills::recentBills(*db, QDate::currentDate());
                    (void)bills::history(*db, QString("M%1").arg(random.bounded(50)));
                    // The held bill is deleted straight away, so held bills do not pile up, and
                    // each round adds two more writes to compete with the other stations.
                    auto held = bills::hold(*db, ctx, in.header, in.lines, {});
                    if (held.result == bills::Result::Done)
                        bills::deleteHeld(*db, held.unicode);
                } catch (const std::exception&) {
                }
                // A pause of 1 to 10 ms, drawn anew each round, keeps the stations from falling
                // into step.
                std::this_thread::sleep_for(std::chrono::milliseconds(1 + random.bounded(10)));
            }
        });
    }
    for (auto& th : threads)
        th.join();
    // There is no bare run to set beside this one, hence the 0.
    Figure f{QStringLiteral("ten stations settling between other work for %1 s: worst wait (%2 settles; %3)")
                 .arg(seconds)
                 .arg(done.load())
                 .arg(machineLoad()),
             worst.load(), 0, "none refused; worst under 300 ms", false};
    f.ok = refused.load() == 0 && worst.load() < 300;
    return f;
}

} // namespace

// The elements of a braced list are evaluated in order, so the figures never run at the same time
// and disturb each other. The two crowds and the ten stations take 20 seconds each, a minute in
// all before the single settles.
std::vector<Figure> tillFigures() {
    return {oneSettle(), eightCounters(), tenStations()};
}

} // namespace orl::bench
