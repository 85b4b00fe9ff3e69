#pragma once
// The few statements that only SQLite speaks: pragmas, the busy wait, the schema version and backup.
// Everything else in the store is SQL that a server engine also runs.

#include <QString>
#include <chrono>

namespace SQLite {
class Database;
}

namespace orl::sqlite_only {

void applyPragmas(SQLite::Database& db);
// Polls for the database about every millisecond, with jitter, for up to `wait`.
void installBusyWait(SQLite::Database& db, const std::chrono::milliseconds* wait);
int userVersion(SQLite::Database& db);
void setUserVersion(SQLite::Database& db, int v);
void backup(SQLite::Database& from, const QString& targetPath);
QStringList tableColumns(SQLite::Database& db, const QString& table);
bool isBusy(int sqliteCode);
// "ok", or what SQLite's integrity check found.
QString integrityCheck(SQLite::Database& db);
// Rebuilds the file without its free pages; rebuilds a table's indexes from its rows.
void vacuum(SQLite::Database& db);
void reindex(SQLite::Database& db, const QString& table);
// Pages of the file that deleted rows left free.
int freePages(SQLite::Database& db);
// The file is not a database or its pages do not hold together.
bool isDamaged(int sqliteCode);
// A condition that the text `haystack` holds the bound parameter as it stands (letter case counting,
// no wildcards): instr() here, strpos() on a server engine.
QString containsText(const QString& haystack);

} // namespace orl::sqlite_only
