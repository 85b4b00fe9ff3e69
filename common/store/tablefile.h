#pragma once
// A table file: one table in a file of the store's own format, on its own, for moving rows between data
// folders (the table update's files, the document and goods transfer files). It is read on a connection
// of its own, so reading one never holds the data folder's database.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace SQLite {
class Database;
}

namespace orl {

class Database;

// The columns of a table of `db` with their declared types, in their defined order: what a table file
// of that table is made with.
QList<std::pair<QString, QString>> declaredColumns(Database& db, const QString& table);

class TableFile {
public:
    // Opens the file at `path` for reading. Throws StoreError ("errmsg.not_table_file" and why) when it is
    // no database or holds other than exactly one table of a plain name.
    static std::unique_ptr<TableFile> open(const QString& path);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    const QString& path() const { return path_; }
    const QString& table() const { return table_; }
    // Its columns, in their defined order; names are compared without regard to letter case, as SQL does.
    const QStringList& columns() const { return columns_; }
    bool has(const QString& column) const { return columns_.contains(column, Qt::CaseInsensitive); }
    qint64 rowCount();
    // Calls `row` for every row in the file's order with the values of `wanted`, which must be columns of
    // the file: names a caller took from its own schema, never from the file.
    void eachRow(const QStringList& wanted, const std::function<void(const QVariantList&)>& row);

private:
    TableFile(QString path, std::unique_ptr<SQLite::Database> db);
    QString path_, table_;
    QStringList columns_;
    std::unique_ptr<SQLite::Database> db_;
};

// Writes a table file: a new file beside `path` that takes the name only once every row is in, so that the
// file at `path` is either the whole new one or what it was before.
class TableFileWriter {
public:
    // `columns` are name and declared type ("" for none) pairs, names a caller took from its own schema.
    TableFileWriter(const QString& path, const QString& table, const QList<std::pair<QString, QString>>& columns);
    ~TableFileWriter();
    TableFileWriter(const TableFileWriter&) = delete;
    TableFileWriter& operator=(const TableFileWriter&) = delete;
    // Each throws StoreError when the file cannot be written.
    void add(const QVariantList& values);
    void commit();

private:
    QString path_, temp_;
    std::unique_ptr<SQLite::Database> db_;
    QString insert_;
    bool done_ = false;
};

} // namespace orl
