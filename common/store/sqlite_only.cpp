#include "store/sqlite_only.h"

#include "store/errors.h"
#include "store/locks.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <thread>

namespace orl::sqlite_only {
namespace {

int onBusy(void* arg, int count) {
    auto* st = static_cast<BusyWait*>(arg);
    auto now = std::chrono::steady_clock::now();
    if (count == 0)
        st->started = now;
    if (now - st->started >= *st->wait)
        return 0;
    if (st->writing && st->turn && !st->holdsTurn) {
        if (now - st->started >= turnAfter)
            st->holdsTurn = st->turn->tryLock(0, true);
        // Another station holds the turn: it alone tries for the file until it has it.
        const auto until = std::min(st->started + *st->wait, now + turnHeld);
        while (!st->holdsTurn && st->turn->heldByOthers(0, false) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(500 + QRandomGenerator::global()->bounded(1000)));
    }
    // 0.5 to 1.5 ms, so that waiting stations do not wake in step.
    auto us = 500 + QRandomGenerator::global()->bounded(1000);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
    return 1;
}

} // namespace

void applyPragmas(SQLite::Database& db) {
    // A rollback journal, since the folder may be mounted by stations on other machines.
    db.exec("PRAGMA journal_mode=DELETE");
    db.exec("PRAGMA synchronous=FULL");
    db.exec("PRAGMA foreign_keys=ON");
    // A report's snapshot of its rows and the sorts of large reads go to temporary files, which SQLite
    // pages through its cache: five million rows cost disk, not memory.
    db.exec("PRAGMA temp_store=FILE");
    // Up to 16 MB of them stay in memory, so that a month's report never waits for the disk.
    db.exec("PRAGMA temp.cache_size=-16384");
}

void installBusyWait(SQLite::Database& db, BusyWait& state) {
    sqlite3_busy_handler(db.getHandle(), onBusy, &state);
}

void analyze(SQLite::Database& db) {
    db.exec("ANALYZE");
}

void optimize(SQLite::Database& db) {
    db.exec("PRAGMA optimize");
}

bool isConstraint(int code) {
    return (code & 0xff) == SQLITE_CONSTRAINT;
}

Refused refusedRow(int code) {
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Refused::Duplicate;
    case SQLITE_CONSTRAINT_DATATYPE:
    case SQLITE_CONSTRAINT_NOTNULL:
    case SQLITE_CONSTRAINT_CHECK:
        return Refused::WrongValue;
    default:
        return Refused::None;
    }
}

QString refusedColumn(const QString& message) {
    // "UNIQUE constraint failed: goods.barcode", "cannot store TEXT value in INTEGER column goods.qty"
    static const QRegularExpression named(QStringLiteral("(?:failed: |column )(\\w+\\.\\w+)"));
    const auto m = named.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

void setUserVersion(SQLite::Database& db, int v) {
    db.exec("PRAGMA user_version=" + std::to_string(v));
}

void backup(SQLite::Database& from, const QString& targetPath, const std::function<void(int, int)>& copied) {
    SQLite::Database to(targetPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup b(to, from);
    // Pages in slices, so that other stations can write in between.
    for (;;) {
        const int rc = b.executeStep(1024);
        if (copied)
            copied(b.getTotalPageCount() - b.getRemainingPageCount(), b.getTotalPageCount());
        if (rc == SQLITE_DONE)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

qint64 cacheKiB(SQLite::Database& db) {
    const qint64 n = db.execAndGet("PRAGMA cache_size").getInt64();
    return n < 0 ? -n : n * db.execAndGet("PRAGMA page_size").getInt64() / 1024;
}

void setCacheKiB(SQLite::Database& db, qint64 kib) {
    db.exec("PRAGMA cache_size = " + std::to_string(-kib));
}

void setSpillKiB(SQLite::Database& db, qint64 kib) {
    db.exec(kib > 0 ? "PRAGMA cache_spill = " + std::to_string(-kib) : std::string("PRAGMA cache_spill = 1"));
}

qint64 fileKiB(SQLite::Database& db) {
    return db.execAndGet("PRAGMA page_count").getInt64() * db.execAndGet("PRAGMA page_size").getInt64() / 1024;
}

QStringList dropIndexes(SQLite::Database& db, const QString& table) {
    QStringList names, made;
    {
        SQLite::Statement q(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? "
                                "AND sql IS NOT NULL ORDER BY name");
        q.bind(1, table.toStdString());
        while (q.executeStep()) {
            const QString sql = QString::fromStdString(q.getColumn(1).getString());
            if (sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive))
                continue;
            names << QString::fromStdString(q.getColumn(0).getString());
            made << sql;
        }
    }
    // The names come from the schema itself.
    for (const QString& n : names)
        db.exec("DROP INDEX \"" + n.toStdString() + "\"");
    return made;
}

QStringList tableColumns(SQLite::Database& db, const QString& table) {
    QStringList out;
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?)");
    q.bind(1, table.toStdString());
    while (q.executeStep())
        out << QString::fromStdString(q.getColumn(0).getString());
    return out;
}

QStringList tableNames(SQLite::Database& db) {
    QStringList out;
    SQLite::Statement q(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    while (q.executeStep())
        out << QString::fromStdString(q.getColumn(0).getString());
    return out;
}

QString integrityCheck(SQLite::Database& db, const std::function<void(double)>& checked) {
    struct Ticks {
        const std::function<void(double)>* checked;
        double expected;
        qint64 ticks = 0;
    } ticks{&checked, 1};
    constexpr int opsPerTick = 10000;
    if (checked) {
        // The check takes about 1,500 steps of SQLite's machine a page of a file of the shop's shape.
        ticks.expected = std::max(1.0, double(db.execAndGet("PRAGMA page_count").getInt64()) * 1500 / opsPerTick);
        sqlite3_progress_handler(
            db.getHandle(), opsPerTick,
            [](void* state) {
                auto* t = static_cast<Ticks*>(state);
                // As expected up to nine tenths; past that the fraction keeps moving, ever more slowly,
                // towards 1 for a file whose check takes longer than its size says.
                const double part = double(++t->ticks) / t->expected;
                (*t->checked)(part < 0.9 ? part : 1 - 0.1 * std::exp(-(part - 0.9) / 0.1));
                return 0;
            },
            &ticks);
    }
    QStringList found;
    try {
        SQLite::Statement q(db, "PRAGMA integrity_check");
        while (q.executeStep())
            found << QString::fromStdString(q.getColumn(0).getString());
    } catch (...) {
        sqlite3_progress_handler(db.getHandle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_progress_handler(db.getHandle(), 0, nullptr, nullptr);
    return found.join(QLatin1Char('\n'));
}

void vacuum(SQLite::Database& db) {
    db.exec("VACUUM");
}

void reindex(SQLite::Database& db, const QString& table) {
    // The name is checked against the schema, never taken from outside as it stands.
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    q.bind(1, table.toStdString());
    if (!q.executeStep())
        throw SQLite::Exception("no such table: " + table.toStdString());
    db.exec("REINDEX \"" + table.toStdString() + "\"");
}

int freePages(SQLite::Database& db) {
    return db.execAndGet("PRAGMA freelist_count").getInt();
}

bool isDamaged(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

bool sortsWhole(SQLite::Database& db, const QString& sql) {
    SQLite::Statement q(db, "EXPLAIN QUERY PLAN " + sql.toStdString());
    while (q.executeStep()) {
        const std::string step = q.getColumn(3).getString();
        // A sort of the right part of the order (rows that share the leading keys) is done a block at a time.
        if (step.rfind("USE TEMP B-TREE FOR", 0) == 0 && step.find("RIGHT PART") == std::string::npos &&
            step.find("LAST TERM") == std::string::npos && step.find("TERMS OF") == std::string::npos)
            return true;
    }
    return false;
}

QString fewRows(const QString& condition) {
    return QStringLiteral("likelihood(%1, 0.0001)").arg(condition);
}

QString containsText(const QString& haystack) {
    return QStringLiteral("instr(%1, ?) > 0").arg(haystack);
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

} // namespace orl::sqlite_only
