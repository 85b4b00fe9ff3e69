#pragma once
// The few statements that only SQLite speaks: pragmas, the busy wait, the schema version and backup.
// Everything else in the store is SQL that a server engine also runs.

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace SQLite {
class Database;
}

namespace orl {
class LockFile;
}

namespace orl::sqlite_only {

void applyPragmas(SQLite::Database& db);

// What a connection's busy wait keeps between its polls; owned by the connection's Database.
struct BusyWait {
    const std::chrono::milliseconds* wait = nullptr;
    std::chrono::steady_clock::time_point started{};
    // The write turn (see Database::beginImmediate): while `writing`, a wait longer than `turnAfter`
    // takes the exclusive lock on byte 0 of `turn`, and `holdsTurn` says it did.
    LockFile* turn = nullptr;
    bool writing = false;
    bool holdsTurn = false;
};
// The wait after which a station waiting to write asks the others to let it go first, and the longest
// the others hold back for one turn (a station stopped while it holds it delays them only that long).
inline constexpr std::chrono::milliseconds turnAfter{20};
inline constexpr std::chrono::milliseconds turnHeld{100};
// Polls for the database about every millisecond, with jitter, for up to `*state.wait`; `state`
// must live as long as the connection.
void installBusyWait(SQLite::Database& db, BusyWait& state);
// Fresh statistics for the planner over the whole file (after a bulk load).
void analyze(SQLite::Database& db);
// Statistics brought up to date where the work of this connection made them stale (at a clean quit).
void optimize(SQLite::Database& db);
// A failure that a unique index refused.
bool isConstraint(int sqliteCode);
// What a constraint refused, from the extended code: a value repeated where values are unique, or a value
// its column does not take (type, not null, check); none for other failures.
enum class Refused { None, Duplicate, WrongValue };
Refused refusedRow(int extendedCode);
// The "table.column" SQLite's message about a refused row names, or "".
QString refusedColumn(const QString& message);
int userVersion(SQLite::Database& db);
void setUserVersion(SQLite::Database& db, int v);
// Copies the live database to `targetPath` a slice of pages at a time; `copied(done, total)` hears the
// pages copied after each slice. The copy is not forced to the disk.
void backup(SQLite::Database& from, const QString& targetPath,
            const std::function<void(int done, int total)>& copied = {});
// The page cache of a connection in KiB, and the size of its file in KiB.
qint64 cacheKiB(SQLite::Database& db);
void setCacheKiB(SQLite::Database& db, qint64 kib);
// How much of the page cache changed pages may fill before they are written to the file ahead of the
// commit, in KiB; 0 for SQLite's own rule (as soon as the cache is full).
void setSpillKiB(SQLite::Database& db, qint64 kib);
qint64 fileKiB(SQLite::Database& db);
// The statements that make a table's own indexes (not those of its unique keys or primary key), and
// the same indexes dropped. Only while this station holds the folder alone, inside a transaction.
QStringList dropIndexes(SQLite::Database& db, const QString& table);
QStringList tableColumns(SQLite::Database& db, const QString& table);
// The names of the file's tables, its own bookkeeping left out.
QStringList tableNames(SQLite::Database& db);
bool isBusy(int sqliteCode);
// The name of a VFS that is the default one but for counting the pages a connection reads of its file,
// which integrityCheck uses to tell how far the check's walk over the file's pages has got. Open the
// connection of a file to be checked through it.
const char* countingVfs();
// "ok", or what SQLite's integrity check found. `checked` hears about how much of the file has been
// checked: a fraction that keeps growing and stays below 1 until the check is done.
QString integrityCheck(SQLite::Database& db, const std::function<void(double)>& checked = {});
// The fraction of the check shown for `part` of its expected work: as expected up to nine tenths, then
// ever more slowly towards 1, and still moving for a check that takes many times longer than expected.
double checkShown(double part);
// Rebuilds the file without its free pages; rebuilds a table's indexes from its rows.
void vacuum(SQLite::Database& db);
void reindex(SQLite::Database& db, const QString& table);
// Pages of the file that deleted rows left free.
int freePages(SQLite::Database& db);
// The file is not a database or its pages do not hold together.
bool isDamaged(int sqliteCode);
// Whether the planner must sort or group every row of the query before it gives the first one (no
// index walks its order): read in slices, such a query would do all its work again for every slice.
bool sortsWhole(SQLite::Database& db, const QString& sql);
// `condition` (a slice's "after the last row read") marked as one that selects few rows, so that the
// planner bounds the index by it rather than by the query's own range and a late slice costs what the
// first one does: likelihood() here; a server engine takes the condition as it stands.
QString fewRows(const QString& condition);
// A condition that the text `haystack` holds the bound parameter as it stands (letter case counting,
// no wildcards): instr() here, strpos() on a server engine.
QString containsText(const QString& haystack);

} // namespace orl::sqlite_only
