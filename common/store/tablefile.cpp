/*
 * Reads and writes single-table files on SQLite connections of their own. Reading starts with
 * open(), which checks the file and notes its table and columns; rowCount() and eachRow() build
 * their SQL from those. Writing has a fixed order: the constructor creates a temporary file and
 * begins a transaction, add() inserts one row a call, and commit() ends the transaction, closes
 * the connection and renames the file into place. SQLite exceptions in both classes come out as
 * StoreError.
 */
#include "store/tablefile.h"

#include "store/database.h"
#include "store/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cstdio>

namespace orl {
namespace {

StoreError notTableFile(const QString& path, const QString& why) {
    return StoreError(QStringLiteral("errmsg.not_table_file"),
                      QDir::toNativeSeparators(path) + QStringLiteral(" (") + why + QLatin1Char(')'));
}

// Doubles inner quotes, so a"b becomes "a""b" and stays one identifier; names can't be bound as
// parameters.
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool plainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(name).hasMatch();
}

// SQLite types each value, not each column, so one column may give different QVariant types from
// row to row. NULL gives an invalid QVariant, which bindValue() writes back as NULL.
QVariant valueOf(const SQLite::Column& col) {
    if (col.isNull())
        return {};
    if (col.isInteger())
        return QVariant::fromValue<qlonglong>(col.getInt64());
    if (col.isFloat())
        return col.getDouble();
    if (col.isBlob())
        return QByteArray(static_cast<const char*>(col.getBlob()), col.getBytes());
    return QString::fromUtf8(col.getText());
}

// The order of the tests matters. Double comes before the integer test because it converts to
// qlonglong too, and 2.5 would lose its fraction; QString is kept out of that test, or the text
// "007" would be stored as 7.
void bindValue(SQLite::Statement& q, int i, const QVariant& v) {
    const int type = v.typeId();
    if (!v.isValid() || v.isNull())
        q.bind(i);
    else if (type == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        q.bind(i, b.constData(), static_cast<int>(b.size()));
    } else if (type == QMetaType::Double)
        q.bind(i, v.toDouble());
    else if (type == QMetaType::Bool)
        q.bind(i, v.toBool() ? 1 : 0);
    else if (type != QMetaType::QString && v.canConvert<qlonglong>())
        q.bind(i, static_cast<int64_t>(v.toLongLong()));
    else
        q.bind(i, v.toString().toStdString());
}

} // namespace

QList<std::pair<QString, QString>> declaredColumns(Database& db, const QString& table) {
    QList<std::pair<QString, QString>> out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table}))
        out.append({r.text(QStringLiteral("name")), r.text(QStringLiteral("type"))});
    return out;
}

TableFile::TableFile(QString path, std::unique_ptr<SQLite::Database> db)
    : path_(std::move(path))
    , db_(std::move(db)) {}

TableFile::~TableFile() = default;

std::unique_ptr<TableFile> TableFile::open(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw notTableFile(path, QStringLiteral("no such file"));
    std::unique_ptr<TableFile> f;
    try {
        // SQLite may not read the file until the first query, so one that is no database can pass
        // here and fail further down in the same try.
        auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READONLY);
        f.reset(new TableFile(path, std::move(db)));
        QStringList tables;
        // A bare underscore in LIKE matches any character; escaped, it leaves out sqlite_sequence
        // but still counts a table named sqliteX.
        SQLite::Statement q(*f->db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                     "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
        while (q.executeStep())
            tables << QString::fromUtf8(q.getColumn(0).getText());
        if (tables.size() != 1)
            throw notTableFile(path, QStringLiteral("%1 tables").arg(tables.size()));
        if (!plainName(tables.first()))
            throw notTableFile(path, QStringLiteral("a table name that is no plain name"));
        f->table_ = tables.first();
        SQLite::Statement c(*f->db_, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
        c.bind(1, f->table_.toStdString());
        while (c.executeStep())
            f->columns_ << QString::fromUtf8(c.getColumn(0).getText());
    } catch (const SQLite::Exception& e) {
        throw notTableFile(path, QString::fromUtf8(e.what()));
    }
    return f;
}

qint64 TableFile::rowCount() {
    try {
        return db_->execAndGet(("SELECT count(*) FROM " + quoted(table_)).toStdString()).getInt64();
    } catch (const SQLite::Exception& e) {
        throw notTableFile(path_, QString::fromUtf8(e.what()));
    }
}

// Every wanted name is checked before the first row is read, and values come in the order of
// `wanted`. An empty list returns without calling `row`, however many rows there are. The list is
// refilled for the next row, so a caller that keeps it needs its own copy.
void TableFile::eachRow(const QStringList& wanted, const std::function<void(const QVariantList&)>& row) {
    QStringList cols;
    for (const QString& c : wanted) {
        if (!has(c))
            throw notTableFile(path_, QStringLiteral("no column ") + c);
        cols << quoted(c);
    }
    if (cols.isEmpty())
        return;
    try {
        SQLite::Statement q(
            *db_,
            ("SELECT " + cols.join(QLatin1Char(',')) + " FROM " + quoted(table_) + " ORDER BY rowid").toStdString());
        QVariantList values;
        while (q.executeStep()) {
            values.clear();
            for (int i = 0; i < q.getColumnCount(); ++i)
                values << valueOf(q.getColumn(i));
            row(values);
        }
    } catch (const SQLite::Exception& e) {
        throw notTableFile(path_, QString::fromUtf8(e.what()));
    }
}

TableFileWriter::TableFileWriter(const QString& path, const QString& table,
                                 const QList<std::pair<QString, QString>>& columns)
    : path_(path) {
    const QFileInfo target(path);
    // The same folder keeps the later rename within one file system, and the UUID keeps two
    // writers of one path apart: "a.db" gives ".a.db.", 32 hex digits and ".part".
    temp_ = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    QStringList decl, marks, names;
    for (const auto& [name, type] : columns) {
        decl << (type.isEmpty() ? quoted(name) : quoted(name) + QLatin1Char(' ') + type);
        names << quoted(name);
        marks << QStringLiteral("?");
    }
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    try {
        db_ = std::make_unique<SQLite::Database>(temp_.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Without a journal SQLite can't roll back; a failed write discards the whole temporary
        // file instead.
        db_->exec("PRAGMA journal_mode = OFF");
        db_->exec(("CREATE TABLE " + quoted(table) + " (" + decl.join(QStringLiteral(", ")) + ")").toStdString());
        db_->exec("BEGIN");
    } catch (const SQLite::Exception& e) {
        // A constructor that throws gets no destructor call, so it cleans up itself, closing first
        // because some platforms won't remove an open file.
        db_.reset();
        QFile::remove(temp_);
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QDir::toNativeSeparators(path) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

TableFileWriter::~TableFileWriter() {
    if (!done_) {
        db_.reset();
        QFile::remove(temp_);
    }
}

// Values follow the constructor's column order. More values than columns is an error; a column
// left without one gets NULL.
void TableFileWriter::add(const QVariantList& values) {
    try {
        SQLite::Statement q(*db_, insert_.toStdString());
        for (int i = 0; i < values.size(); ++i)
            bindValue(q, i + 1, values[i]);
        q.exec();
    } catch (const SQLite::Exception& e) {
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QDir::toNativeSeparators(path_) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

void TableFileWriter::commit() {
    try {
        db_->exec("COMMIT");
        // Closed before the rename so that no handle holds the file. From here on neither add()
        // nor commit() may be called.
        db_.reset();
    } catch (const SQLite::Exception& e) {
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QDir::toNativeSeparators(path_) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    // rename() replaces a file of that name in one step: a reader sees the old file or the whole new one.
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(temp_);
        throw StoreError(QStringLiteral("errmsg.save_failed"),
                         QDir::toNativeSeparators(path_) + QStringLiteral(": the file cannot be written there"));
    }
    // Until this is set the destructor removes the temporary file, also after a failed COMMIT.
    done_ = true;
}

} // namespace orl
