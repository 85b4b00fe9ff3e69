/*
 * Reads and writes small code tables whose names the caller supplies. Table and column names are
 * spliced into the SQL because identifiers can't be bound, while cell values, recnos and limits
 * are bound. addBlank and setValue commit their own transaction, but clearBaseMarks opens none and
 * relies on its caller's.
 */
#include "rules/codelists.h"

namespace orl::codelists {

qint64 addBlank(Database& db, const QString& table) {
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    const qint64 id = db.lastInsertRecno();
    tx.commit();
    return id;
}

void setValue(Database& db, const QString& table, const QString& column, qint64 recno, const QVariant& value) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE recno = ?").arg(table, column), {value, recno});
    tx.commit();
}

void clearBaseMarks(Database& db, qint64 keep) {
    db.exec(QStringLiteral("UPDATE currency SET df = 0 WHERE df = 1 AND recno <> ?"), {keep});
}

// Rows with the same code are ordered by recno, so repeated reads give the same sequence.
QString firstCode(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT code FROM %1 ORDER BY code, recno LIMIT 1").arg(table)).toString();
}

QString lastCode(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT code FROM %1 ORDER BY code DESC, recno DESC LIMIT 1").arg(table))
        .toString();
}

// Without a name column the query still selects an empty "name", so the loop reads both cases
// alike.
std::vector<std::pair<QString, QString>> codes(Database& db, const QString& table, const QString& nameColumn) {
    const QString sql =
        nameColumn.isEmpty()
            ? QStringLiteral("SELECT code, '' AS name FROM %1 ORDER BY code, recno").arg(table)
            : QStringLiteral("SELECT code, %2 AS name FROM %1 ORDER BY code, recno").arg(table, nameColumn);
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r : db.query(sql))
        out.emplace_back(r.text(QStringLiteral("code")), r.text(QStringLiteral("name")));
    return out;
}

// The start is inclusive: a caller that pages on from the last code it received gets that code
// again as the first row.
std::vector<std::pair<QString, QString>> codesFrom(Database& db, const QString& table, const QString& nameColumn,
                                                   const QString& from, int limit) {
    const QString name = nameColumn.isEmpty() ? QStringLiteral("''") : nameColumn;
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT code, %2 AS name FROM %1 WHERE code >= ? ORDER BY code, recno LIMIT ?")
                      .arg(table, name),
                  {from, limit}))
        out.emplace_back(r.text(QStringLiteral("code")), r.text(QStringLiteral("name")));
    return out;
}

} // namespace orl::codelists
