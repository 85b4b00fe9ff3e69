#pragma once
// The one SQLite file of a data folder, opened for shared use by many stations.
// Every statement is short-lived: it is prepared, run and finished inside one call, so no reader
// holds the file between events. A user action is one Transaction.

#include "store/errors.h"
#include "store/locks.h"
#include "store/record.h"
#include "store/sqlite_only.h"

#include <QString>
#include <QVariantList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace orl {

// The row a statement stands on while `Database::each` steps it; columns by their place in the select
// list. For reads of many rows that take each value once, without a Record for each row.
class Row {
public:
    explicit Row(SQLite::Statement& q)
        : q_(q) {}
    QString text(int column) const;
    // The text as the file holds it (UTF-8), without a copy; valid until the statement steps on.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    Decimal decimal(int column) const { return Decimal::fromMillionths(integer(column)); }

private:
    SQLite::Statement& q_;
};

class Database {
public:
    static constexpr int SchemaVersion = 8;

    // Opens an existing database file. Throws StoreError with a readable detail when the file is
    // missing, unreadable, not a database, or written by a newer program.
    static std::unique_ptr<Database> open(const QString& path,
                                          std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    // Creates a new database file with the current schema; fails when the file exists.
    static std::unique_ptr<Database> create(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    // How long a statement waits for other stations' writes before giving up.
    void setBusyWait(std::chrono::milliseconds wait) { busyWait_ = wait; }
    std::chrono::milliseconds busyWait() const { return busyWait_; }

    std::vector<Record> query(const QString& sql, const QVariantList& params = {});
    // Each row in turn, as the statement steps; `f` takes what it needs and must not throw.
    void each(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& f);
    // The first row, or an empty Record.
    Record queryOne(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertRecno() const;

    // Column names of a table in their defined order (cached).
    const QStringList& columns(const QString& table);

    // A copy of the live database by SQLite's backup API; `copied(done, total)` hears the pages copied.
    // It is a working copy, to be read and removed: it is not forced to the disk.
    void backupTo(const QString& targetPath, const std::function<void(int done, int total)>& copied = {});

    // Why the database file at `path` cannot serve as this program's data ("" when it can): not a
    // database, written by a newer or unknown program, lacking a table or column that the programs read,
    // or damaged (integrity check). `checked` hears about how much of it has been checked (see
    // sqlite_only::integrityCheck).
    static QString checkFile(const QString& path, const std::function<void(double)>& checked = {});
    // Closes the connection, runs `swap` (which replaces the file at this path, a restore) and opens
    // the file again. When `swap` throws, the file that is there then is reopened and the error passed on.
    void replaceFile(const std::function<void()>& swap);
    // The rebuild: gives the pages that deleted rows left free back (the whole file rewritten), and
    // rebuilds one table's indexes from its rows. Run only while this station holds the folder alone.
    void vacuum();
    void reindex(const QString& table);
    int freePages();
    // The work of a long run over the whole file (the re-post, the rebuild): a page cache sized to the file, up to
    // 512 MB, until `restoreCache`; a table's own indexes dropped while its rows are written in bulk
    // and made again from them, in the enclosing transaction, by `remakeIndexes`. Only while this
    // station holds the folder alone.
    qint64 cacheForWholeFile();
    void restoreCache(qint64 kib);
    QStringList dropIndexes(const QString& table);
    void remakeIndexes(const QStringList& made);
    // Runs `f`, statements that sort millions of rows (indexes made again), inside such a run.
    // SQLite sorts in memory pieces as large as the page cache; one piece of hundreds of megabytes sorts
    // slower than pieces of 8 MB, which stay in the processor's cache, merged after. So the cache is
    // a piece's size while `f` runs, and the pages the run has changed stay in memory meanwhile.
    void sortInPieces(const std::function<void()>& f);
    // Whether a query must sort or group all its rows before it gives the first (its plan has no index
    // that walks its order), so that reading it in slices would repeat the whole work for each slice.
    bool sortsWhole(const QString& sql);
    // A slice's condition ("after the last row read") marked as one that selects few rows, so that the
    // planner bounds its index by it rather than by the query's own range: a late slice costs what the first does.
    static QString fewRows(const QString& condition);
    // Statistics for the planner: all of them afresh after a bulk load, or those this connection's work
    // made stale at a clean quit (skipped when other stations keep the file busy; it is never needed).
    void analyze();
    bool optimize();

    // Runs `f` once the enclosing transaction has committed; dropped when it rolls back.
    // In-memory state that mirrors stored rows changes only through this.
    void afterCommit(std::function<void()> f) { afterCommit_.push_back(std::move(f)); }

    // Called with each statement the first time this connection prepares it, before it runs (the tests
    // look at its plan there).
    void setPrepareWatch(std::function<void(const QString& sql)> f) { prepareWatch_ = std::move(f); }

    SQLite::Database& raw() { return *db_; }
    bool inTransaction() const { return depth_ > 0; }

private:
    friend class Transaction;
    Database(QString path, std::unique_ptr<SQLite::Database> db);
    void configure();
    // Brings a file of an earlier version to this one's indexes.
    void upgrade(int fromVersion);
    void beginImmediate();
    void commitTop();
    void rollbackTop();
    [[noreturn]] void fail(const std::exception& e, const QString& sql);
    // A prepared statement kept for reuse; reset after each use, so it holds nothing between calls.
    SQLite::Statement& prepared(const QString& sql);

    // Waits while a station that has waited long to write holds the write turn, so that a station that
    // writes again and again cannot keep it out (the polls of the busy wait favour whoever just let go).
    void waitForTurn();

    QString path_;
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<LockFile> turn_; // writer.lck beside the file; none where it cannot be made
    std::chrono::milliseconds busyWait_{5000};
    sqlite_only::BusyWait busyState_{&busyWait_};
    std::map<QString, QStringList> columns_;
    int depth_ = 0;
    std::vector<std::function<void()>> afterCommit_;
    std::map<QString, std::unique_ptr<SQLite::Statement>> statements_;
    std::function<void(const QString&)> prepareWatch_;
    bool watching_ = false;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless commit() was reached.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    Database& db() { return db_; }

private:
    Database& db_;
    bool done_ = false;
};

} // namespace orl
