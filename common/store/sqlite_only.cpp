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

// A VFS over the default one that tells of each page a connection reads from its file or writes to it,
// so that work SQLite does in one step of its machine or of its backup (the walk over every page of an
// integrity check, a slice of a copy that waits for the disk) can report how far it got. A connection
// opened through it is told whom to tell by `CountPagesOp`.
constexpr int CountPagesOp = 0x4f524c01;

struct CountedFile {
    sqlite3_file base;
    const std::function<void()>* counter; // hears each read and write, when set
    // The default VFS's file follows, in the room SQLite allots.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(CountedFile) % alignof(std::max_align_t) == 0);

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<CountedFile*>(f)->real();
}

int countedClose(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int countedRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 offset) {
    auto* c = reinterpret_cast<CountedFile*>(f);
    const int rc = c->real()->pMethods->xRead(c->real(), buf, n, offset);
    if (c->counter)
        (*c->counter)();
    return rc;
}
int countedWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 offset) {
    auto* c = reinterpret_cast<CountedFile*>(f);
    const int rc = c->real()->pMethods->xWrite(c->real(), buf, n, offset);
    if (c->counter)
        (*c->counter)();
    return rc;
}
int countedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int countedSync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int countedFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int countedLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int countedUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int countedCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int countedFileControl(sqlite3_file* f, int op, void* arg) {
    if (op == CountPagesOp) {
        reinterpret_cast<CountedFile*>(f)->counter = static_cast<const std::function<void()>*>(arg);
        return SQLITE_OK;
    }
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int countedSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int countedDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int countedShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int countedShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void countedShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int countedShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
int countedFetch(sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), offset, n, out);
}
int countedUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, p);
}

// The methods of a file of the counting VFS, up to the version the default VFS's file has.
const sqlite3_io_methods* countedMethods(int version) {
    static const sqlite3_io_methods methods[3] = {
        {1, countedClose, countedRead, countedWrite, countedTruncate, countedSync, countedFileSize, countedLock,
         countedUnlock, countedCheckReservedLock, countedFileControl, countedSectorSize, countedDeviceCharacteristics,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {2, countedClose, countedRead, countedWrite, countedTruncate, countedSync, countedFileSize, countedLock,
         countedUnlock, countedCheckReservedLock, countedFileControl, countedSectorSize, countedDeviceCharacteristics,
         countedShmMap, countedShmLock, countedShmBarrier, countedShmUnmap, nullptr, nullptr},
        {3, countedClose, countedRead, countedWrite, countedTruncate, countedSync, countedFileSize, countedLock,
         countedUnlock, countedCheckReservedLock, countedFileControl, countedSectorSize, countedDeviceCharacteristics,
         countedShmMap, countedShmLock, countedShmBarrier, countedShmUnmap, countedFetch, countedUnfetch},
    };
    return &methods[std::clamp(version, 1, 3) - 1];
}

sqlite3_vfs* defaultVfs() {
    static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

int countedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* c = reinterpret_cast<CountedFile*>(f);
    c->base.pMethods = nullptr;
    c->counter = nullptr;
    const int rc = defaultVfs()->xOpen(defaultVfs(), name, c->real(), flags, outFlags);
    if (c->real()->pMethods)
        c->base.pMethods = countedMethods(c->real()->pMethods->iVersion);
    return rc;
}

} // namespace

const char* countingVfs() {
    static const char* const name = [] {
        static sqlite3_vfs vfs = *defaultVfs();
        vfs.pNext = nullptr;
        vfs.zName = "orl-counting";
        vfs.szOsFile = int(sizeof(CountedFile)) + defaultVfs()->szOsFile;
        vfs.xOpen = countedOpen;
        // Everything but the opening of files is the default VFS's own, with its own state.
        vfs.pAppData = defaultVfs()->pAppData;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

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
    SQLite::Database to(targetPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, countingVfs());
    // A working copy, read at once and then removed: waiting for the disk to hold all of it (seconds for
    // a large file, in the last slice) would buy nothing.
    to.exec("PRAGMA synchronous=OFF");
    // What counts is each page written to the copy, not each slice, so that a slice the disk holds up
    // still moves; the whole is reported once the copy is done.
    const int pages = from.execAndGet("PRAGMA page_count").getInt();
    int written = 0;
    std::function<void()> wrote = [&] {
        if (++written < pages)
            copied(written, pages);
    };
    if (copied)
        sqlite3_file_control(to.getHandle(), "main", CountPagesOp, &wrote);
    SQLite::Backup b(to, from);
    // Pages in slices, so that other stations can write in between.
    for (;;) {
        const int rc = b.executeStep(1024);
        if (rc == SQLITE_DONE)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (copied)
        copied(b.getTotalPageCount(), b.getTotalPageCount());
    sqlite3_file_control(to.getHandle(), "main", CountPagesOp, nullptr);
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

double checkShown(double part) {
    // Past nine tenths the rest shrinks as 1/x, not exponentially: a check taking three times what the
    // file's size says would otherwise stand still for seconds, its moves too small to show.
    return part < 0.9 ? part : 1 - 0.1 / (1 + (part - 0.9) / 0.1);
}

QString integrityCheck(SQLite::Database& db, const std::function<void(double)>& checked) {
    static constexpr int opsPerTick = 10000, readsPerTick = 100;
    // The check's work in ticks of two kinds, which take about as long each: 10,000 steps of SQLite's
    // machine, and 100 pages read from the file. Both are needed: the check opens with a walk over every
    // page of the file that is a single step (seconds for a large file), and goes on with the rows and
    // their index entries, many steps to a page. A file of the shop's shape takes about 1,500 steps and
    // 3 reads a page.
    struct Ticks {
        const std::function<void(double)>* checked;
        double expected = 1;
        qint64 steps = 0, reads = 0;
        void report() const { (*checked)(checkShown((double(steps) + double(reads) / readsPerTick) / expected)); }
    } ticks{&checked};
    // Each read reports, since a read that the disk holds up is then all that happens.
    std::function<void()> read = [&ticks] {
        ++ticks.reads;
        ticks.report();
    };
    const auto stop = [&db] {
        sqlite3_progress_handler(db.getHandle(), 0, nullptr, nullptr);
        sqlite3_file_control(db.getHandle(), "main", CountPagesOp, nullptr);
    };
    if (checked) {
        const double pages = double(db.execAndGet("PRAGMA page_count").getInt64());
        const bool counted = sqlite3_file_control(db.getHandle(), "main", CountPagesOp, &read) == SQLITE_OK;
        ticks.expected = std::max(1.0, pages * 1500 / opsPerTick + (counted ? pages * 3 / readsPerTick : 0));
        sqlite3_progress_handler(
            db.getHandle(), opsPerTick,
            [](void* state) {
                auto* t = static_cast<Ticks*>(state);
                ++t->steps;
                t->report();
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
        stop();
        throw;
    }
    stop();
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
