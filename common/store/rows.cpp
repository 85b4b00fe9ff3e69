/*
 * Builds one SQL statement per call, with table and column names put into its text and values
 * bound to its question marks, so params must be filled in the order of the marks. No function
 * here opens a transaction; a caller whose reads and writes belong together needs its own.
 * updateIf() and removeIf() compare with the row as read inside the WHERE clause itself, which
 * leaves no gap between check and write.
 */
#include "store/rows.h"

#include <QStringList>

namespace orl::rows {

std::vector<Record> byKey(Database& db, const QString& table, const QString& column, const QVariant& value) {
    return db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY recno").arg(table, column), {value});
}

qint64 insert(Database& db, const QString& table, const Record& values) {
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [k, v] : values.values()) {
        // The database assigns recno, so a record read from one row can be inserted as a new one.
        if (k == QLatin1String("recno"))
            continue;
        cols << k;
        marks << QStringLiteral("?");
        params << v;
    }
    // SQLite accepts no empty column list, so a record without fields other than recno takes this
    // form.
    if (cols.isEmpty())
        db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                params);
    return db.lastInsertRecno();
}

bool update(Database& db, const QString& table, qint64 recno, const std::map<QString, QVariant>& values) {
    // Nothing to write counts as success, without looking whether the row exists.
    if (values.empty())
        return true;
    QStringList sets;
    QVariantList params;
    for (const auto& [k, v] : values) {
        sets << k + QStringLiteral(" = ?");
        params << v;
    }
    params << recno;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE recno = ?").arg(table, sets.join(QStringLiteral(", "))),
                   params) > 0;
}

namespace {

// "recno = ? AND a = ? AND b = ? ..." over every column of the row as read.
QString asRead(const Record& read, QVariantList& params, qint64 recno) {
    QStringList same{QStringLiteral("recno = ?")};
    params << recno;
    for (const auto& [k, v] : read.values()) {
        if (k == QLatin1String("recno"))
            continue;
        same << k + QStringLiteral(" = ?");
        params << v;
    }
    return same.join(QStringLiteral(" AND "));
}

} // namespace

bool updateIf(Database& db, const QString& table, qint64 recno, const std::map<QString, QVariant>& values,
              const Record& read) {
    QStringList sets;
    QVariantList params;
    for (const auto& [k, v] : values) {
        sets << k + QStringLiteral(" = ?");
        params << v;
    }
    if (sets.isEmpty())
        return true;
    // Must come after the SET values are in params, since it appends its own: writing qty 5 to row
    // 7, read with name A and qty 3, binds 5, 7, A, 3.
    const QString where = asRead(read, params, recno);
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where),
                   params) > 0;
}

bool removeIf(Database& db, const QString& table, qint64 recno, const Record& read) {
    QVariantList params;
    const QString where = asRead(read, params, recno);
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where), params) > 0;
}

void remove(Database& db, const QString& table, qint64 recno) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE recno = ?").arg(table), {recno});
}

bool taken(Database& db, const QString& table, const QString& column, const QVariant& value, qint64 recno) {
    // The row itself is left out, so saving a record with its value unchanged does not find that
    // value taken.
    return db
        .queryOne(QStringLiteral("SELECT recno FROM %1 WHERE %2 = ? AND recno <> ? LIMIT 1").arg(table, column),
                  {value, recno})
        .has(QStringLiteral("recno"));
}

int removeByKey(Database& db, const QString& table, const QString& column, const QVariant& value) {
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column), {value});
}

} // namespace orl::rows
