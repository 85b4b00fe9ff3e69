// The touch menu's figure: the rebuild from the goods' categories, beside bare SQLite writing the same
// groups and item rows in one transaction.

#include "bench.h"
#include "rules/menulayout.h"
#include "rules/newfolder.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <string>

namespace orl::bench {

// Times the rebuild over 4,000 goods and then the bare writing of 40 group rows and 4,000 item
// rows, each the best of three rounds.
std::vector<Figure> menuFigures() {
    constexpr int categories = 40, perCategory = 100;
    QTemporaryDir dir;
    auto db = makeDataFolder(DataFolder::at(dir.path()));
    {
        // The goods are committed in a block of their own, so this transaction is over before the
        // rebuild starts.
        Transaction tx(*db);
        // The remainder deals the goods out in turn: rows 0, 40, 80 and so on fall in category 00,
        // which gives each category exactly 100.
        for (int i = 0; i < categories * perCategory; ++i)
            db->exec("INSERT INTO goods (code, name, category) VALUES (?, ?, ?)",
                     {QString("%1").arg(i + 1, 6, 10, QChar('0')), QString("貨品 %1").arg(i),
                      QString("類別 %1").arg(i % categories, 2, 10, QChar('0'))});
        tx.commit();
    }
    // Each round starts from an empty menu, as a shop's first rebuild does.
    const double ours = bestOf(3, [&] {
        // Clearing the old rows is inside the timing, as it is on the bare side.
        db->exec("DELETE FROM fsubmnu");
        db->exec("DELETE FROM foodmenu");
        menulayout::rebuild(*db);
    });

    sqlite3* raw = nullptr;
    // A database of its own in the same temporary folder, so both sides write to the same disk.
    // Its tables and indexes are made before the timing starts.
    sqlite3_open(dir.filePath("bare.db").toUtf8().constData(), &raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "CREATE TABLE foodmenu (recno INTEGER PRIMARY KEY AUTOINCREMENT, unicode TEXT, code TEXT, name TEXT, "
                 "orderno INTEGER) STRICT; CREATE INDEX fm ON foodmenu(name);"
                 "CREATE TABLE fsubmnu (recno INTEGER PRIMARY KEY AUTOINCREMENT, unicode TEXT, punicode TEXT, code "
                 "TEXT, name TEXT) STRICT; CREATE INDEX fu ON fsubmnu(unicode); CREATE INDEX fc ON fsubmnu(code);",
                 nullptr, nullptr, nullptr);
    const double bare = bestOf(3, [&] {
        // The write lock is taken at the start, and the deletes and inserts share one COMMIT, so a
        // round waits for one commit only.
        sqlite3_exec(raw, "BEGIN IMMEDIATE; DELETE FROM fsubmnu; DELETE FROM foodmenu;", nullptr, nullptr, nullptr);
        sqlite3_stmt *g, *item;
        sqlite3_prepare_v2(raw, "INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, ?, ?, ?)", -1, &g,
                           nullptr);
        sqlite3_prepare_v2(raw, "INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES (?, ?, ?, ?)", -1, &item,
                           nullptr);
        for (int c = 0; c < categories; ++c) {
            const std::string key = "K" + std::to_string(c);
            // The key is a local string that ends with each pass while the binding lives on, so
            // SQLite is told to copy it. The fixed names need no copy.
            sqlite3_bind_text(g, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 2, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(g, 3, "類別", -1, SQLITE_STATIC);
            sqlite3_bind_int(g, 4, c + 1);
            sqlite3_step(g);
            // A statement that has been stepped must be reset before it takes new values; without
            // this the next binds would be refused.
            sqlite3_reset(g);
        }
        for (int i = 0; i < categories * perCategory; ++i) {
            // For i = 41 the item goes to group K1 with code 42 and key P42.
            const std::string key = "K" + std::to_string(i % categories), code = std::to_string(i + 1),
                              own = "P" + code;
            sqlite3_bind_text(item, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(item, 2, own.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(item, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(item, 4, "貨品", -1, SQLITE_STATIC);
            sqlite3_step(item);
            sqlite3_reset(item);
        }
        // Both statements must be finalized before the connection is closed, as sqlite3_close
        // refuses while any remain.
        sqlite3_finalize(g);
        sqlite3_finalize(item);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_close(raw);
    // The bare time is printed for comparison only; the figure passes on the fixed limit of 1000
    // ms.
    Figure f{"touch-menu rebuild, 40 categories of 100 goods", ours, bare, "< 1 s", false};
    f.ok = ours < 1000;
    return {f};
}

} // namespace orl::bench
