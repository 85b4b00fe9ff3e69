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

void backup(SQLite::Database& from, const QString& targetPath) {
    SQLite::Database to(targetPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup b(to, from);
    // Pages in slices, so that other stations can write in between.
    while (b.executeStep(256) != SQLITE_DONE)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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

QString integrityCheck(SQLite::Database& db) {
    SQLite::Statement q(db, "PRAGMA integrity_check");
    QStringList found;
    while (q.executeStep())
        found << QString::fromStdString(q.getColumn(0).getString());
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
