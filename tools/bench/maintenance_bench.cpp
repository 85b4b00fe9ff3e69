// The maintenance runs on the large sample (500,000 bills with 1.5 million lines), each beside bare
// SQLite doing the same work in the same run: the re-post beside the same rebuild written as set
// statements, the backup beside the backup API and a zip of the same files, the index rebuild beside
// VACUUM and REINDEX. Each long run must also let the screen paint at least once a second.

#include "archive/backup.h"
#include "bench.h"
#include "forms/maintenance/rebuild.h"
#include "libs/aside.h"
#include "libs/screens.h"
#include "rules/maintenance.h"
#include "rules/newfolder.h"
#include "rules/refill.h"
#include "rules/shop.h"
#include "sample-shop/sample.h"
#include "store/locks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>
#include <zip.h>

namespace orl::bench {
namespace {

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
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

// The re-post's rebuild of stock from the sales, as set statements.
void bareRepost(sqlite3* db) {
    bareExec(db, "BEGIN IMMEDIATE");
    bareExec(db, "DELETE FROM ac_detail WHERE date >= '2026-01-01'");
    bareExec(db, "UPDATE goods SET qty = 0 WHERE qty <> 0");
    bareExec(db, "DELETE FROM goods_stock");
    bareExec(db, "DELETE FROM g_history");
    bareExec(db, "DELETE FROM history");
    bareExec(db, "DELETE FROM pay_history");
    bareExec(db, "UPDATE ar_invoice SET deposit_paid = 0, f_cmp = 0 WHERE type = 'O'");
    bareExec(db, "UPDATE ar_invtran SET shipped = 0, back_order = qty");
    bareExec(db, "INSERT INTO g_history (refno, all_refno, date, \"desc\", prod_code, qty, amount, inoutflag, shop, "
                 "size, color) SELECT h.unicode, h.refno, substr(h.inv_date, 1, 10), h.cust_name, trim(l.prod_code), "
                 "l.qty, l.amt, 'O', h.shop, '', '' FROM ar_invoice h JOIN ar_invtran l ON l.unicode = h.unicode "
                 "WHERE h.type = 'I' AND h.f_cancel = 0 AND trim(l.prod_code) IN (SELECT code FROM goods) "
                 "ORDER BY h.refno, h.recno, l.recno");
    bareExec(db, "INSERT INTO goods_stock (code, shop, size, color, qty) SELECT prod_code, shop, '', '', -sum(qty) "
                 "FROM g_history GROUP BY prod_code, shop");
    bareExec(db, "UPDATE goods SET qty = (SELECT sum(qty) FROM goods_stock s WHERE s.code = goods.code) "
                 "WHERE code IN (SELECT code FROM goods_stock)");
    bareExec(db, "COMMIT");
}

// The backup API's copy and a zip of it with the folder's other files.
void bareBackup(sqlite3* src, const QString& dataDir, const QString& out, const QString& staging) {
    const QString copy = QDir(staging).filePath("KAV10.db");
    sqlite3* dst = nullptr;
    sqlite3_open(copy.toUtf8().constData(), &dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(out).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_file_add(z, "DATA1/KAV10.db", zip_source_file(z, QFile::encodeName(copy).constData(), 0, -1), 0);
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files))
        if (!f.fileName().startsWith("KAV10.db") && !f.fileName().endsWith(".lck"))
            zip_file_add(z, ("DATA1/" + f.fileName()).toUtf8().constData(),
                         zip_source_file(z, QFile::encodeName(f.absoluteFilePath()).constData(), 0, -1), 0);
    zip_close(z);
}

} // namespace

std::vector<Figure> maintenanceFigures() {
    std::vector<Figure> out;
    QTemporaryDir dir;
    const DataFolder folder = DataFolder::at(dir.path());
    auto db = makeDataFolder(folder);
    db->exec(
        "INSERT INTO system (shop, co_name, fn_start, fn_end) VALUES ('MAIN', 'Bench', '2026-01-01', '2026-12-31')");
    db->exec("INSERT INTO pw (user_code, user_name) VALUES ('ADMIN', 'Administrator')");
    QRandomGenerator random(7);
    sample::Options o{QString(), true, QDate::currentDate(), &random};
    sample::addLarge(*db, o);
    SystemClock clock;
    Station st{*db, folder, clock, nullptr};
    shop::loadFirst(st);
    st.shop = QStringLiteral("MAIN");
    st.user = QStringLiteral("ADMIN");
    st.signedOn = true;
    st.presence = std::make_unique<Presence>(folder.dataDir);

    // The re-post, and the longest the screen waits to paint while it runs.
    {
        const QString barePath = dir.filePath("bare_repost.db");
        db->backupTo(barePath);
        QElapsedTimer t;
        {
            Bare bare(barePath);
            t.start();
            bareRepost(bare.db);
        }
        const double bareMs = msSince(t);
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
        QFile::remove(barePath);
        out.push_back({"re-post of 500,000 bills", ours, bareMs, "<= 2x the set statements", ours <= 2 * bareMs});
        out.push_back({"re-post: longest the screen waits to paint", stall, 0, "< 1000 ms", stall < 1000});
    }

    // The backup, read back before it counts.
    {
        QTemporaryDir target, staging;
        QElapsedTimer t;
        t.start();
        {
            Bare bare(db->path());
            bareBackup(bare.db, folder.dataDir, target.filePath("bare.zip"), staging.path());
        }
        const double bareMs = msSince(t);
        QFile::remove(target.filePath("bare.zip"));
        double ours = 0;
        bool written = false;
        const double stall = longestStall([&] {
            t.restart();
            // As the screen runs it: aside, on a connection of its own.
            office::runAside([&] {
                auto own = Database::open(db->path());
                written =
                    archive::writeBackup(
                        *own, folder.dataDir, target.path(), [](int) { return QStringLiteral("ours.zip"); }, false)
                        .ok();
            });
            ours = msSince(t);
        });
        out.push_back(
            {"backup of the large sample", ours, bareMs, "<= 2x backup API and zip", written && ours <= 2 * bareMs});
        out.push_back({"backup: longest the screen waits to paint", stall, 0, "< 1000 ms", stall < 1000});
    }

    // The index rebuild through its screen, beside VACUUM and REINDEX of the same tables.
    {
        db->exec("DELETE FROM ar_invtran WHERE recno % 10 = 0");
        const QString barePath = dir.filePath("bare_rebuild.db");
        db->backupTo(barePath);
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
        out.push_back({"index rebuild of the large sample", ours, bareMs, "<= 2x VACUUM and REINDEX",
                       ours <= 2 * bareMs && db->freePages() == 0});
        out.push_back({"index rebuild: longest the screen waits to paint", stall, 0, "< 1000 ms", stall < 1000});
    }
    return out;
}

} // namespace orl::bench
