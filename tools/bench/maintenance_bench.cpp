// The maintenance runs at 50,000, 500,000 and 5,000,000 bills, each beside bare SQLite (or zip) doing
// the same work in the same run: the re-post beside the same rebuild written as set statements in the
// best form bare SQLite has for it (a large page cache, the movements' indexes made once at the end),
// the backup beside `zip -6` of the same folder, the index rebuild beside VACUUM and REINDEX. Each size
// is also set against the one before it, and each long run must let the screen paint, and its progress
// move, at least once a second (the index rebuild's bar moves a table at a time).

#include "archive/backup.h"
#include "archive/restore.h"
#include "bench.h"
#include "forms/maintenance/rebuild.h"
#include "libs/aside.h"
#include "libs/screens.h"
#include "rules/maintenance.h"
#include "rules/newfolder.h"
#include "rules/refill.h"
#include "rules/shop.h"
#include "store/locks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace orl::bench {
namespace {

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

QString sizeName(int bills) {
    return bills >= 1000000 ? QStringLiteral("%1M").arg(bills / 1000000) : QStringLiteral("%1k").arg(bills / 1000);
}

// The longest the event loop went without turning while `work` ran: what the screen's painting waits.
double longestStall(const std::function<void()>& work) {
    QElapsedTimer since;
    since.start();
    double worst = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worst = std::max(worst, msSince(since));
        since.restart();
    });
    tick.start(20);
    since.restart();
    work();
    return std::max(worst, msSince(since));
}

// The longest time between two reports of progress that moved, from any thread.
struct ProgressGaps {
    QElapsedTimer since;
    std::atomic<qint64> worstNs{0}, lastNs{0};
    qint64 lastDone = -1;
    std::mutex m;
    ProgressGaps() { since.start(); }
    void moved(qint64 done) {
        std::lock_guard<std::mutex> lock(m);
        if (done == lastDone)
            return;
        lastDone = done;
        const qint64 now = since.nsecsElapsed();
        worstNs = std::max<qint64>(worstNs, now - lastNs);
        lastNs = now;
    }
    double worstMs() {
        std::lock_guard<std::mutex> lock(m);
        return double(std::max<qint64>(worstNs, since.nsecsElapsed() - lastNs)) / 1e6;
    }
};

void bareExec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "bare SQLite: %s\n", err ? err : "?");
        sqlite3_free(err);
    }
}

struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db);
        bareExec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    }
    ~Bare() { sqlite3_close(db); }
};

// The re-post's rebuild from the sales as set statements, with a 256 MB page cache and the movements'
// indexes made once from their rows. The bench shops hold no supplier documents or stock adjustments,
// so their replays are left out; the resets of their tables and the sales' return marks are not.
void bareRepost(sqlite3* db) {
    bareExec(db, "PRAGMA cache_size = -262144");
    bareExec(db, "BEGIN IMMEDIATE");
    std::string periods = "UPDATE ac_cht SET dperiod1 = 0, cperiod1 = 0";
    for (int i = 2; i <= 24; ++i)
        periods += ", dperiod" + std::to_string(i) + " = 0, cperiod" + std::to_string(i) + " = 0";
    bareExec(db, periods.c_str());
    bareExec(db, "DELETE FROM ac_detail WHERE date >= '2026-01-01'");
    bareExec(db, "UPDATE goods SET qty = 0 WHERE qty <> 0");
    bareExec(db, "DELETE FROM goods_stock");
    bareExec(db, "DELETE FROM g_history");
    bareExec(db, "DROP INDEX g_history_refno_i; DROP INDEX g_history_prod_i; DROP INDEX g_history_prod_date_i;");
    bareExec(db, "DELETE FROM history");
    bareExec(db, "DELETE FROM pay_history");
    bareExec(db, "UPDATE ap_potran SET shipped = 0, back_order = qty WHERE unicode IN (SELECT unicode FROM ap_po)");
    bareExec(db, "UPDATE ap_invoice SET out_amt = CASE WHEN inv_date >= '2026-01-01' OR (ly_out_amt = 0 AND "
                 "ly_rate_out = 0) THEN inv_amt ELSE ly_out_amt END, rate_out = CASE WHEN inv_date >= '2026-01-01' OR "
                 "(ly_out_amt = 0 AND ly_rate_out = 0) THEN rate_amt ELSE ly_rate_out END");
    bareExec(db, "UPDATE ar_invoice SET deposit_paid = 0, f_cmp = 0 WHERE type = 'O' AND (deposit_paid <> 0 OR "
                 "f_cmp <> 0)");
    bareExec(db, "UPDATE ar_invtran SET shipped = 0, back_order = qty WHERE shipped <> 0 OR back_order <> qty");
    bareExec(db, "INSERT INTO g_history (refno, all_refno, date, \"desc\", prod_code, qty, amount, inoutflag, shop, "
                 "size, color) SELECT h.unicode, h.refno, substr(h.inv_date, 1, 10), h.cust_name, trim(l.prod_code), "
                 "l.qty, l.amt, 'O', h.shop, '', '' FROM ar_invoice h JOIN ar_invtran l ON l.unicode = h.unicode "
                 "WHERE h.type = 'I' AND h.f_cancel = 0 AND trim(l.prod_code) IN (SELECT code FROM goods) "
                 "ORDER BY h.refno, h.recno, l.recno");
    bareExec(db, "UPDATE ar_invoice SET f_rtn = 1 WHERE f_rtn <> 1 AND refno IN (SELECT trim(inv_no) FROM ar_invoice "
                 "WHERE type = 'I' AND f_cancel = 0 AND trim(inv_no) <> '')");
    bareExec(db, "INSERT INTO goods_stock (code, shop, size, color, qty) SELECT prod_code, shop, '', '', -sum(qty) "
                 "FROM g_history GROUP BY prod_code, shop");
    bareExec(db, "UPDATE goods SET qty = (SELECT sum(qty) FROM goods_stock s WHERE s.code = goods.code) "
                 "WHERE code IN (SELECT code FROM goods_stock)");
    bareExec(db, "CREATE INDEX g_history_refno_i ON g_history (refno); CREATE INDEX g_history_prod_i ON g_history "
                 "(prod_code); CREATE INDEX g_history_prod_date_i ON g_history (prod_code, date);");
    bareExec(db, "COMMIT");
}

// A copy of a bench shop's folder to work on, without its locks.
DataFolder copyOf(const DataFolder& from, const QString& root) {
    DataFolder to = DataFolder::at(root);
    QDir().mkpath(to.dataDir);
    for (const QFileInfo& f : QDir(from.dataDir).entryInfoList(QDir::Files))
        if (!f.fileName().endsWith(QLatin1String(".lck")))
            QFile::copy(f.absoluteFilePath(), QDir(to.dataDir).filePath(f.fileName()));
    return to;
}

struct Run {
    double repost = 0, backup = 0, rebuild = 0;
};

Run figuresAt(int bills, std::vector<Figure>& out) {
    Run run;
    const QString n = sizeName(bills);
    const DataFolder shop = benchShop(bills);
    QTemporaryDir work;
    const DataFolder folder = copyOf(shop, work.filePath(QStringLiteral("ours")));
    auto db = openDataFolder(folder);
    SystemClock clock;
    Station st{*db, folder, clock, nullptr};
    shop::loadFirst(st);
    st.shop = QStringLiteral("MAIN");
    st.user = QStringLiteral("ADMIN");
    st.signedOn = true;
    st.presence = std::make_unique<Presence>(folder.dataDir);

    // The re-post, and the longest the screen waits to paint while it runs.
    {
        const QString barePath = work.filePath(QStringLiteral("bare_repost.db"));
        QFile::copy(folder.databasePath(), barePath);
        QElapsedTimer t;
        {
            Bare bare(barePath);
            t.start();
            bareRepost(bare.db);
        }
        const double bareMs = msSince(t);
        QFile::remove(barePath);
        double ours = 0;
        const double stall = longestStall([&] {
            t.restart();
            // As the screen runs it: aside, on a connection of its own.
            office::runAside([&] {
                auto own = Database::open(db->path());
                refill::run(*own, QDate(2026, 1, 1), true);
            });
            ours = msSince(t);
        });
        run.repost = ours;
        const double limit = bills >= 500000 ? 1.2 : 2;
        out.push_back({QStringLiteral("re-post at %1 bills").arg(n), ours, bareMs,
                       QStringLiteral("<= %1x the best set statements").arg(limit), ours <= limit * bareMs});
        out.push_back({QStringLiteral("re-post at %1: longest the screen waits to paint").arg(n), stall, 0, "< 1000 ms",
                       stall < 1000});
    }

    // The backup, read back before it counts, beside zip -6 of the same folder.
    {
        QTemporaryDir target;
        QElapsedTimer t;
        t.start();
        QProcess zip;
        zip.setWorkingDirectory(folder.root);
        zip.start(QStringLiteral("zip"), {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-r"),
                                          target.filePath(QStringLiteral("bare.zip")), QStringLiteral("DATA1")});
        zip.waitForFinished(-1);
        const double bareMs = zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0 ? msSince(t) : 0;
        QFile::remove(target.filePath(QStringLiteral("bare.zip")));
        double ours = 0;
        bool written = false;
        ProgressGaps gaps;
        const double stall = longestStall([&] {
            t.restart();
            office::runAside([&] {
                auto own = Database::open(db->path());
                written = archive::writeBackup(
                              *own, folder.dataDir, target.path(), [](int) { return QStringLiteral("ours.zip"); },
                              false, [&](qint64 done, qint64, const QString&) { gaps.moved(done); })
                              .ok();
            });
            ours = msSince(t);
        });
        run.backup = ours;
        out.push_back({QStringLiteral("backup at %1 bills").arg(n), ours, bareMs, "<= 1.5x zip -6 of the folder",
                       written && bareMs > 0 && ours <= 1.5 * bareMs});
        const double gap = gaps.worstMs();
        out.push_back({QStringLiteral("backup at %1: longest the screen waits to paint / progress stands").arg(n),
                       std::max(stall, gap), 0, "< 1000 ms", stall < 1000 && gap < 1000});

        // The restore's unpacking and check of the same archive, beside unzip of it.
        QTemporaryDir into;
        t.restart();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), target.filePath(QStringLiteral("ours.zip")),
                                              QStringLiteral("-d"), into.path()});
        unzip.waitForFinished(-1);
        const double bareUnzip = unzip.exitCode() == 0 ? msSince(t) : 0;
        ProgressGaps restoreGaps;
        archive::Staged staged;
        t.restart();
        office::runAside([&] {
            staged = archive::stageRestore(target.filePath(QStringLiteral("ours.zip")), folder.dataDir,
                                           [&](qint64 done, qint64, const QString&) { restoreGaps.moved(done); });
        });
        const double restoreMs = msSince(t);
        // Taken before the unpacked folder is thrown away, which is no part of the restore.
        const double restoreGap = restoreGaps.worstMs();
        archive::discard(staged.dir);
        out.push_back({QStringLiteral("restore's unpacking and check at %1: progress stands at most").arg(n),
                       restoreGap, 0, "< 1000 ms", staged.ok() && restoreGap < 1000});
        out.push_back({QStringLiteral("restore's unpacking and check at %1 bills").arg(n), restoreMs, bareUnzip,
                       "beside unzip (no limit)", staged.ok()});
    }

    // The index rebuild through its screen, beside VACUUM and REINDEX of the same tables.
    {
        db->exec("DELETE FROM ar_invtran WHERE recno % 10 = 0");
        const QString barePath = work.filePath(QStringLiteral("bare_rebuild.db"));
        QFile::copy(folder.databasePath(), barePath);
        QElapsedTimer t;
        {
            Bare bare(barePath);
            t.start();
            bareExec(bare.db, "VACUUM");
            for (const QString& table : maintenance::rebuildTables())
                bareExec(bare.db, ("REINDEX " + table).toUtf8().constData());
        }
        const double bareMs = msSince(t);
        QFile::remove(barePath);
        ui::ScreenTable screens = office::backOfficeScreens();
        std::unique_ptr<ui::AppForm> form(screens.create("b_index", {st, screens, 127, nullptr}));
        auto* rebuild = qobject_cast<office::RebuildForm*>(form.get());
        double ours = 0;
        const double stall = longestStall([&] {
            t.restart();
            rebuild->startButton()->click();
            ours = msSince(t);
        });
        run.rebuild = ours;
        out.push_back({QStringLiteral("index rebuild at %1 bills").arg(n), ours, bareMs, "<= 2x VACUUM and REINDEX",
                       ours <= 2 * bareMs && db->freePages() == 0});
        out.push_back({QStringLiteral("index rebuild at %1: longest the screen waits to paint").arg(n), stall, 0,
                       "< 1000 ms", stall < 1000});
    }
    return run;
}

} // namespace

std::vector<Figure> maintenanceFigures() {
    std::vector<Figure> out;
    // ORLENTA_BENCH_MAINTENANCE_UPTO=500000 leaves out the largest size.
    const int upTo = qEnvironmentVariableIntValue("ORLENTA_BENCH_MAINTENANCE_UPTO");
    std::optional<Run> before;
    int beforeBills = 0;
    for (int bills : growthSizes) {
        if (upTo > 0 && bills > upTo)
            break;
        const Run now = figuresAt(bills, out);
        if (before) {
            const QString step = sizeName(beforeBills) + QStringLiteral(" to ") + sizeName(bills);
            const double x = double(bills) / beforeBills;
            const QString limit = QStringLiteral("<= %1x for %2x the bills").arg(1.2 * x).arg(x);
            out.push_back({QStringLiteral("re-post growth %1").arg(step), now.repost, before->repost, limit,
                           now.repost <= 1.2 * x * before->repost});
            out.push_back({QStringLiteral("backup growth %1").arg(step), now.backup, before->backup, limit,
                           now.backup <= 1.2 * x * before->backup});
            out.push_back({QStringLiteral("index rebuild growth %1").arg(step), now.rebuild, before->rebuild, limit,
                           now.rebuild <= 1.2 * x * before->rebuild});
        }
        before = now;
        beforeBills = bills;
    }
    return out;
}

} // namespace orl::bench
