/*
 * Runs the SQL for one SQLite file that several stations share, and turns SQLite's errors into the
 * program's own. The query calls, each, scalar and exec take a cached statement from prepared(),
 * bind the values, step it, and let InUse reset it on the way out; failures go to fail().
 * Transaction drives beginImmediate, commitTop and rollbackTop, which share the counter depth_ so
 * that nested units become one SQLite transaction. A connection must pass through configure()
 * before use, both at first opening and after replaceFile(). The rest is upkeep: upgrade, file
 * check, backup, cache size and indexes.
 */
#include "store/database.h"

#include "store/sqlite_only.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <sqlite3.h>
#include <thread>
#include <utility>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be global.
// The call matters when the resource is linked in from a static library, where it may otherwise be
// left out.
static void initStoreResources() {
    Q_INIT_RESOURCE(store);
}

namespace orl {
namespace {

// Binds by position, and SQLite counts parameters from 1. Strings are kept out of the integer
// branch because they too can convert to a number: a code "007" would be stored as 7. Doubles are
// taken before that branch so that they keep their fraction.
void bindAll(SQLite::Statement& q, const QVariantList& params) {
    int i = 1;
    for (const QVariant& v : params) {
        const int type = v.typeId();
        if (!v.isValid() || v.isNull())
            q.bind(i);
        else if (type == QMetaType::Bool)
            q.bind(i, v.toBool() ? 1 : 0);
        else if (type == QMetaType::Double)
            q.bind(i, v.toDouble());
        else if (type != QMetaType::QString && type != QMetaType::QByteArray && v.canConvert<qlonglong>())
            q.bind(i, static_cast<int64_t>(v.toLongLong()));
        else
            q.bind(i, v.toString().toStdString());
        ++i;
    }
}

QVariant columnValue(SQLite::Statement& q, int c) {
    const SQLite::Column col = q.getColumn(c);
    switch (col.getType()) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(col.getInt64());
    case SQLITE_FLOAT:
        return col.getDouble();
    default: {
        // The text is fetched before its byte count, so that the count belongs to the UTF-8 form.
        // Passing the length keeps a value whole even if it contains a zero byte.
        const char* text = col.getText();
        return QString::fromUtf8(text, col.getBytes());
    }
    }
}

// A statement's columns in name order, each name once (the last of a repeated name, as a later value
// replaces an earlier one), worked out once for all the rows it returns, which share its list of names.
struct ColumnPlan {
    QStringList names;
    std::vector<int> columns;
    // For a select list b, a, b the sorted pairs are (a,1), (b,0), (b,2), which gives the names a,
    // b and the columns 1, 2.
    explicit ColumnPlan(SQLite::Statement& q) {
        std::vector<std::pair<QString, int>> all;
        all.reserve(size_t(q.getColumnCount()));
        for (int c = 0; c < q.getColumnCount(); ++c)
            all.emplace_back(QString::fromUtf8(q.getColumnName(c)), c);
        // The sort must be stable: equal names stay in select order, and that is what makes the
        // last of them win below.
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [name, c] : all)
            if (!names.isEmpty() && names.constLast() == name) {
                columns.back() = c;
            } else {
                names << name;
                columns.push_back(c);
            }
    }
    Record read(SQLite::Statement& q) const {
        std::vector<QVariant> values;
        values.reserve(columns.size());
        for (int c : columns)
            values.push_back(columnValue(q, c));
        return Record::ofColumns(names, std::move(values));
    }
};

QString schemaText() {
    initStoreResources();
    QFile f(QStringLiteral(":/store/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("the schema is missing from the program"));
    return QString::fromUtf8(f.readAll());
}

// The tables the programs read and the columns of each, as a new file has them.
const std::vector<std::pair<QString, QStringList>>& programTables() {
    // Built once, on the first call, by running the schema in a database in memory, so the list
    // cannot drift from what create() makes. If building it throws, the next call tries again.
    static const std::vector<std::pair<QString, QStringList>> tables = [] {
        SQLite::Database fresh(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        fresh.exec(schemaText().toStdString());
        std::vector<std::pair<QString, QStringList>> out;
        for (const QString& t : sqlite_only::tableNames(fresh))
            out.emplace_back(t, sqlite_only::tableColumns(fresh, t));
        return out;
    }();
    return tables;
}

// Why the file is not one of this program's data files: the first table or column it lacks ("" when none).
QString missingFromSchema(SQLite::Database& f) {
    // Only what is lacking counts; additional tables or columns in the file are accepted. An empty
    // column list means that the table is not there.
    for (const auto& [table, columns] : programTables()) {
        const QStringList has = sqlite_only::tableColumns(f, table);
        if (has.isEmpty())
            return QStringLiteral("not a data file of this program (no table %1)").arg(table);
        for (const QString& c : columns)
            if (!has.contains(c, Qt::CaseInsensitive))
                return QStringLiteral("not a data file of this program (no column %1.%2)").arg(table, c);
    }
    return {};
}

} // namespace

Database::Database(QString path, std::unique_ptr<SQLite::Database> db)
    : path_(std::move(path))
    , db_(std::move(db)) {}

void Database::configure() {
    if (!turn_) {
        try {
            turn_ = std::make_unique<LockFile>(QFileInfo(path_).dir().filePath(QStringLiteral("writer.lck")));
        } catch (const StoreError&) {
            // A folder this station cannot write to: it has no writes to take turns with.
        }
    }
    busyState_.turn = turn_.get();
    sqlite_only::installBusyWait(*db_, busyState_);
    sqlite_only::applyPragmas(*db_);
}

// The given wait holds only while the file is opened and upgraded; afterwards the usual 5000 ms
// applies. With SchemaVersion 8, a file of version 9 is refused, version 7 is upgraded, version 3
// opens unchanged, and 0, which SQLite reports when no version was ever set, is not a data file.
std::unique_ptr<Database> Database::open(const QString& path, std::chrono::milliseconds wait) {
    QFileInfo fi(path);
    if (!fi.exists())
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1 does not exist").arg(path));
    std::unique_ptr<SQLite::Database> raw;
    try {
        raw = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE);
    } catch (const std::exception& e) {
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("%1 cannot be opened: %2").arg(path, e.what()));
    }
    // SQLite may open a write-protected file read-only even when asked for read and write, so the
    // connection itself is asked. The folder must be writable too, because SQLite puts its journal
    // files beside the database.
    if (sqlite3_db_readonly(raw->getHandle(), "main") == 1 || !fi.isWritable() || !QFileInfo(fi.path()).isWritable())
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1 is read-only").arg(path));
    std::unique_ptr<Database> db(new Database(path, std::move(raw)));
    db->busyWait_ = wait;
    try {
        db->configure();
        int v = sqlite_only::userVersion(*db->db_);
        if (v > SchemaVersion)
            throw StoreError(QStringLiteral("errmsg.data_lost"),
                             QStringLiteral("%1 was written by a newer version of this program (%2 > %3)")
                                 .arg(path)
                                 .arg(v)
                                 .arg(SchemaVersion));
        if (v < 1)
            throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1 is not a data file").arg(path));
        if (v < SchemaVersion)
            db->upgrade(v);
    } catch (const StoreError&) {
        // Errors that already carry their own detail pass unchanged; the handlers below would wrap
        // them a second time.
        throw;
    } catch (const SQLite::Exception& e) {
        if (sqlite_only::isBusy(e.getErrorCode()))
            throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1 正被其他程式鎖定").arg(path));
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1: %2").arg(path, e.what()));
    } catch (const std::exception& e) {
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1: %2").arg(path, e.what()));
    }
    db->busyWait_ = std::chrono::milliseconds(5000);
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("errmsg.data_lost"), QStringLiteral("%1 exists already").arg(path));
    auto raw = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    std::unique_ptr<Database> db(new Database(path, std::move(raw)));
    db->configure();
    // Tables and version number are committed together. If the schema fails halfway, the version
    // stays 0 and open() refuses the file.
    Transaction tx(*db);
    db->db_->exec(schemaText().toStdString());
    sqlite_only::setUserVersion(*db->db_, SchemaVersion);
    tx.commit();
    return db;
}

// Never returns, which is why callers such as exec() need no return after their catch. Busy,
// damaged and refused rows get their own error types so that callers can tell them apart; refused
// rows need the extended code, as the plain one does not say which constraint failed. The
// statement is cut to 200 characters in the detail.
void Database::fail(const std::exception& e, const QString& sql) {
    if (auto* se = dynamic_cast<const SQLite::Exception*>(&e)) {
        if (sqlite_only::isBusy(se->getErrorCode()))
            throw BusyError();
        if (sqlite_only::isDamaged(se->getErrorCode()))
            throw DamagedError(path_, QString::fromUtf8(e.what()));
        if (const auto why = sqlite_only::refusedRow(se->getExtendedErrorCode()); why != sqlite_only::Refused::None)
            throw RowRefusedError(why == sqlite_only::Refused::Duplicate ? RowRefusedError::Why::Duplicate
                                                                         : RowRefusedError::Why::WrongValue,
                                  sqlite_only::refusedColumn(QString::fromUtf8(e.what())),
                                  QStringLiteral("%1 [%2]").arg(e.what(), sql.left(200)));
    }
    throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("%1 [%2]").arg(e.what(), sql.left(200)));
}

namespace {
// Resets a cached statement however its use ends.
struct InUse {
    SQLite::Statement& q;
    // reset() reports the error of the last step again, and an exception leaving a destructor
    // would end the program, so it is swallowed here; the first report is already on its way to
    // fail().
    ~InUse() {
        try {
            q.reset();
            q.clearBindings();
        } catch (...) {
        }
    }
};
} // namespace

// The key is the exact SQL text, so values belong in the parameters: text with values built in
// would make a new entry for each value.
SQLite::Statement& Database::prepared(const QString& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        if (prepareWatch_ && !std::exchange(watching_, true)) {
            // The watch may run statements of its own on this connection; they are not watched.
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{watching_};
            prepareWatch_(sql);
        }
        // The cache is emptied as a whole rather than entry by entry: it can reach 201 statements,
        // and the next new one clears it first.
        if (statements_.size() > 200)
            statements_.clear();
        it = statements_.emplace(sql, std::make_unique<SQLite::Statement>(*db_, sql.toStdString())).first;
    }
    return *it->second;
}

std::vector<Record> Database::query(const QString& sql, const QVariantList& params) {
    std::vector<Record> out;
    try {
        SQLite::Statement& q = prepared(sql);
        // Stands before the binding, so that a value that cannot be bound also leaves the
        // statement reset.
        InUse use{q};
        bindAll(q, params);
        const ColumnPlan plan(q);
        while (q.executeStep())
            out.push_back(plan.read(q));
    } catch (const std::exception& e) {
        fail(e, sql);
    }
    return out;
}

QString Row::text(int column) const {
    const SQLite::Column c = q_.getColumn(column);
    return QString::fromUtf8(c.getText(), c.getBytes());
}

QByteArrayView Row::utf8(int column) const {
    const SQLite::Column c = q_.getColumn(column);
    return QByteArrayView(c.getText(), c.getBytes());
}

// SQLite gives 0 for a NULL column here; where NULL and 0 must differ, use query() or scalar().
qint64 Row::integer(int column) const {
    return q_.getColumn(column).getInt64();
}

// One Row serves the whole run and reads whatever row the statement stands on, so it must not be
// kept after f returns. An exception from f would land in the catch below and be reported as a
// failure of the SQL.
void Database::each(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& f) {
    try {
        SQLite::Statement& q = prepared(sql);
        InUse use{q};
        bindAll(q, params);
        const Row row(q);
        while (q.executeStep())
            f(row);
    } catch (const std::exception& e) {
        fail(e, sql);
    }
}

// Steps once and leaves further rows unread; the reset by InUse then ends the read, so the file is
// not held.
Record Database::queryOne(const QString& sql, const QVariantList& params) {
    try {
        SQLite::Statement& q = prepared(sql);
        InUse use{q};
        bindAll(q, params);
        if (q.executeStep())
            return ColumnPlan(q).read(q);
    } catch (const std::exception& e) {
        fail(e, sql);
    }
    return {};
}

// No row and a NULL value both come back as an invalid QVariant, so a caller cannot tell them
// apart.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    try {
        SQLite::Statement& q = prepared(sql);
        InUse use{q};
        bindAll(q, params);
        if (q.executeStep()) {
            SQLite::Column c = q.getColumn(0);
            if (c.isNull())
                return {};
            if (c.isInteger())
                return QVariant::fromValue<qlonglong>(c.getInt64());
            if (c.isFloat())
                return c.getDouble();
            return QString::fromUtf8(c.getText());
        }
    } catch (const std::exception& e) {
        fail(e, sql);
    }
    return {};
}

// For statements that return no rows; SQLiteCpp throws when one does, and that too ends in fail().
int Database::exec(const QString& sql, const QVariantList& params) {
    try {
        SQLite::Statement& q = prepared(sql);
        InUse use{q};
        bindAll(q, params);
        return q.exec();
    } catch (const std::exception& e) {
        fail(e, sql);
    }
}

// Belongs to this connection, so inserts by other stations do not disturb it, but a later insert
// here does: read it directly after the insert.
qint64 Database::lastInsertRecno() const {
    return db_->getLastInsertRowid();
}

// Kept until replaceFile() clears it, so a table altered meanwhile still shows its old columns. An
// unknown table gives an empty list, which is kept as well.
const QStringList& Database::columns(const QString& table) {
    auto it = columns_.find(table);
    if (it == columns_.end())
        it = columns_.emplace(table, sqlite_only::tableColumns(*db_, table)).first;
    return it->second;
}

void Database::upgrade(int fromVersion) {
    if (fromVersion != 7)
        return; // earlier files open as they are, as they always have
    Transaction tx(*this);
    // The version is read again now that the write lock is held, since the value passed in was
    // read before the wait. Leaving here rolls back a transaction that changed nothing.
    if (sqlite_only::userVersion(*db_) != 7)
        return; // another station upgraded it while this one waited
    // The drops are needed because IF NOT EXISTS looks only at the name: an index already called
    // ar_invoice_cust_i would otherwise keep its old columns.
    db_->exec("DROP INDEX IF EXISTS ar_invoice_type_i");
    db_->exec("DROP INDEX IF EXISTS ar_invoice_cust_i");
    db_->exec("CREATE INDEX IF NOT EXISTS ar_invoice_cust_i ON ar_invoice (cust_code, inv_date)");
    // A partial index: the planner can use it only for queries whose condition implies out_amt <>
    // 0.
    db_->exec("CREATE INDEX IF NOT EXISTS ap_invoice_open_i ON ap_invoice (vend_code, due_date, inv_date, out_amt) "
              "WHERE out_amt <> 0");
    db_->exec("CREATE VIEW IF NOT EXISTS arctrl_view AS SELECT h.cust_code AS code, h.cust_name AS name, "
              "h.refno AS refno_a, h.type AS type, h.inv_date AS inv_date, h.currency AS currency, "
              "h.rate_amt AS rate_amt, h.inv_amt AS inv_amt, h.out_amt AS out_amt, h.rate_out AS rate_out, "
              "h.recno AS doc_recno FROM ar_invoice h");
    // A file whose screens let a second code through keeps it: the store refuses the next one only
    // where the rows already hold together.
    for (const char* unique :
         {"CREATE UNIQUE INDEX IF NOT EXISTS pw_code_u ON pw (user_code) WHERE user_code <> ''",
          "CREATE UNIQUE INDEX IF NOT EXISTS goods_code_u ON goods (code) WHERE code <> ''",
          "CREATE UNIQUE INDEX IF NOT EXISTS goods_barcode_u ON goods (barcode) WHERE barcode <> ''",
          "CREATE UNIQUE INDEX IF NOT EXISTS ar_invoice_refno_u ON ar_invoice (refno) WHERE refno <> ''"}) {
        // Each index is tried on its own. If two goods share the code A1, goods_code_u is left
        // out, while the transaction goes on and the others are still made. Errors other than a
        // constraint abandon the whole upgrade.
        try {
            db_->exec(unique);
        } catch (const SQLite::Exception& e) {
            if (!sqlite_only::isConstraint(e.getErrorCode()))
                throw;
        }
    }
    // Set even when a unique index was left out, so later openings do not try it again.
    sqlite_only::setUserVersion(*db_, SchemaVersion);
    tx.commit();
}

void Database::analyze() {
    try {
        sqlite_only::analyze(*db_);
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("ANALYZE"));
    }
}

// Waits at most briefly for other stations, by shortening busyWait_ for this one call. Failures
// become false instead of an exception, so the old wait is put back in either case.
bool Database::optimize() {
    const auto wait = std::exchange(busyWait_, std::chrono::milliseconds(200));
    bool done = true;
    try {
        sqlite_only::optimize(*db_);
    } catch (const std::exception&) {
        done = false;
    }
    busyWait_ = wait;
    return done;
}

// Statements must be finalised before their connection closes; clearing them here makes that hold
// whatever the order of the members.
Database::~Database() {
    statements_.clear();
}

void Database::backupTo(const QString& targetPath, const std::function<void(int, int)>& copied) {
    try {
        sqlite_only::backup(*db_, targetPath, copied);
    } catch (const std::exception& e) {
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QStringLiteral("backup to %1: %2").arg(targetPath, e.what()));
    }
}

// Runs the cheap tests first and the integrity check, which reads through the file, last. An older
// version number passes the range test, but the file must still have the tables and columns of the
// present schema. Failures to open or read come back as text, not as an exception.
QString Database::checkFile(const QString& path, const std::function<void(double)>& checked) {
    try {
        SQLite::Database f(path.toStdString(), SQLite::OPEN_READONLY, 0, sqlite_only::countingVfs());
        const int v = sqlite_only::userVersion(f);
        if (v < 1)
            return QStringLiteral("not a data file");
        if (v > SchemaVersion)
            return QStringLiteral("written by a newer version of this program (%1 > %2)").arg(v).arg(SchemaVersion);
        if (QString missing = missingFromSchema(f); !missing.isEmpty())
            return missing;
        const QString check = sqlite_only::integrityCheck(f, checked);
        if (check != QLatin1String("ok"))
            return QStringLiteral("damaged: ") + check;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Statements go first, then the connection, so that the file is closed when swap runs. References
// from columns() end here too. If reopening fails, db_ may be left empty and the object can no
// longer be used.
void Database::replaceFile(const std::function<void()>& swap) {
    if (depth_ > 0)
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QStringLiteral("the file is replaced inside a transaction"));
    statements_.clear();
    columns_.clear();
    db_.reset();
    auto reopen = [this] {
        auto raw = std::make_unique<SQLite::Database>(path_.toStdString(), SQLite::OPEN_READWRITE);
        db_ = std::move(raw);
        configure();
    };
    try {
        swap();
    } catch (...) {
        // If this reopening fails as well, its error is passed on in place of the one from swap.
        reopen();
        throw;
    }
    try {
        reopen();
    } catch (const std::exception& e) {
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("%1 cannot be opened: %2").arg(path_, e.what()));
    }
}

// SQLite refuses VACUUM inside a transaction or while another statement is running, so call it
// outside both.
void Database::vacuum() {
    statements_.clear();
    try {
        sqlite_only::vacuum(*db_);
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("VACUUM"));
    }
}

void Database::reindex(const QString& table) {
    try {
        sqlite_only::reindex(*db_, table);
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("REINDEX ") + table);
    }
}

int Database::freePages() {
    return sqlite_only::freePages(*db_);
}

// Returns the former size, which the caller must keep for restoreCache(); a second call would
// return the enlarged one.
qint64 Database::cacheForWholeFile() {
    try {
        const qint64 was = sqlite_only::cacheKiB(*db_);
        // A quarter more than the file, never less than the present cache: a file of 102400 KiB
        // asks for 128000 KiB, while one of 1048576 KiB would need 1310720 and is held to 524288.
        // The clamp requires that the present size does not exceed that limit.
        const qint64 want = std::clamp<qint64>(sqlite_only::fileKiB(*db_) * 5 / 4, was, qint64(512) * 1024);
        sqlite_only::setCacheKiB(*db_, want);
        return was;
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("PRAGMA cache_size"));
    }
}

void Database::restoreCache(qint64 kib) {
    try {
        sqlite_only::setCacheKiB(*db_, kib);
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("PRAGMA cache_size"));
    }
}

QStringList Database::dropIndexes(const QString& table) {
    try {
        return sqlite_only::dropIndexes(*db_, table);
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("DROP INDEX on ") + table);
    }
}

// Runs each string as SQL in the order given. When one fails, the rest are not made, and rolling
// back the enclosing transaction brings the dropped indexes back.
void Database::remakeIndexes(const QStringList& made) {
    for (const QString& sql : made)
        exec(sql);
}

void Database::sortInPieces(const std::function<void()>& f) {
    constexpr qint64 pieceKiB = 8192;
    qint64 was = 0;
    try {
        was = sqlite_only::cacheKiB(*db_);
        // A cache of 8192 KiB or less is left alone, and restore then does nothing. With 524288
        // KiB, the spill limit becomes 524288 and the cache 8192. The spill limit is raised first,
        // so that shrinking the cache does not push changed pages out to the file.
        if (was > pieceKiB) {
            sqlite_only::setSpillKiB(*db_, was);
            sqlite_only::setCacheKiB(*db_, pieceKiB);
        }
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("PRAGMA cache_size"));
    }
    auto restore = [&] {
        if (was > pieceKiB) {
            sqlite_only::setCacheKiB(*db_, was);
            sqlite_only::setSpillKiB(*db_, 0);
        }
    };
    try {
        f();
    } catch (...) {
        // The error from f is the one the caller must see, so a failure to restore is dropped
        // here; after a successful f it is reported.
        try {
            restore();
        } catch (const std::exception&) { // the smaller cache only costs speed
        }
        throw;
    }
    try {
        restore();
    } catch (const std::exception& e) {
        fail(e, QStringLiteral("PRAGMA cache_size"));
    }
}

QString Database::fewRows(const QString& condition) {
    return sqlite_only::fewRows(condition);
}

bool Database::sortsWhole(const QString& sql) {
    try {
        return sqlite_only::sortsWhole(*db_, sql);
    } catch (const std::exception& e) {
        fail(e, sql);
    }
}

// Takes the write lock at the start, so a unit that reads first and writes later cannot find the
// lock taken in between. Only the outermost unit reaches SQLite.
void Database::beginImmediate() {
    if (depth_++ > 0) {
        return; // nested: part of the enclosing unit of work
    }
    waitForTurn();
    busyState_.writing = true;
    // The busy wait may have taken the write turn while BEGIN waited, marked by holdsTurn. It is
    // given back whether BEGIN succeeds or fails; a turn kept would hold up the other stations in
    // waitForTurn().
    auto giveUpTurn = [this] {
        busyState_.writing = false;
        if (std::exchange(busyState_.holdsTurn, false))
            turn_->unlock(0);
    };
    try {
        db_->exec("BEGIN IMMEDIATE");
    } catch (const std::exception& e) {
        giveUpTurn();
        // The constructor of Transaction is left by an exception, so its destructor will not run;
        // the count must be undone here.
        depth_ = 0;
        fail(e, QStringLiteral("BEGIN IMMEDIATE"));
    }
    giveUpTurn();
}

// Only a courtesy, and it locks nothing: after turnHeld the station goes on to BEGIN anyway. The
// pause is random, from 500 to 1499 microseconds, so that stations do not poll in step.
void Database::waitForTurn() {
    if (!turn_)
        return;
    const auto until = std::chrono::steady_clock::now() + sqlite_only::turnHeld;
    while (turn_->heldByOthers(0, false) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(500 + QRandomGenerator::global()->bounded(1000)));
}

void Database::commitTop() {
    // The count is 0 here when an inner unit has rolled everything back; the outer commit must
    // then fail, or its caller would believe the work was stored.
    if (depth_ <= 0)
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QStringLiteral("the unit of work was already abandoned"));
    // An inner commit only counts down; its changes are still lost if the outer unit fails.
    if (--depth_ > 0)
        return;
    try {
        db_->exec("COMMIT");
    } catch (const std::exception& e) {
        afterCommit_.clear();
        // A COMMIT that fails, for instance because the file is busy, can leave the transaction
        // open. It is ended here because Transaction will not roll back once commit() was called.
        try {
            db_->exec("ROLLBACK");
        } catch (...) {
        }
        fail(e, QStringLiteral("COMMIT"));
    }
    // The list is moved out first, so a hook may start a Transaction and register hooks of its own
    // without disturbing this loop. The data is already stored: a hook that throws undoes nothing,
    // but the hooks after it do not run.
    auto hooks = std::move(afterCommit_);
    afterCommit_.clear();
    for (auto& h : hooks)
        h();
}

void Database::rollbackTop() {
    // An inner unit that fails spoils the whole: the outer one must not commit half of it.
    depth_ = 0;
    // Hooks of inner units that had already committed are dropped too, since their rows are undone
    // with the rest.
    afterCommit_.clear();
    try {
        // SQLite ends the transaction itself after some errors, and an inner unit may already have
        // rolled back; a ROLLBACK would then be an error. Nothing may be thrown from here, as this
        // runs in a destructor.
        if (sqlite3_get_autocommit(db_->getHandle()) == 0)
            db_->exec("ROLLBACK");
    } catch (...) {
    }
}

Transaction::Transaction(Database& db)
    : db_(db) {
    db_.beginImmediate();
}

Transaction::~Transaction() {
    if (!done_)
        db_.rollbackTop();
}

void Transaction::commit() {
    // Set before the commit because commitTop() cleans up after its own failures; the destructor
    // must not roll back again, least of all when a hook throws after the data is stored.
    done_ = true;
    db_.commitTop();
}

} // namespace orl
