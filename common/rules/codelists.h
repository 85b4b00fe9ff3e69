#pragma once
// The short lists and code tables that screens change in place: member types, categories, payment methods,
// currencies, remarks, departments. Table and column names come from the screens' declarations, never from
// what a user typed.

#include "store/database.h"

#include <utility>
#include <vector>

namespace orl::codelists {

// A blank row, stored at once in its own unit of work; its recno.
qint64 addBlank(Database& db, const QString& table);
// One cell written at once.
void setValue(Database& db, const QString& table, const QString& column, qint64 recno, const QVariant& value);
// The base-currency mark leaves every row but `keep` (0: every row); inside the caller's transaction.
void clearBaseMarks(Database& db, qint64 keep);
// The first and last code of a table in code order ("" when empty), and every code with a name column.
QString firstCode(Database& db, const QString& table);
QString lastCode(Database& db, const QString& table);
std::vector<std::pair<QString, QString>> codes(Database& db, const QString& table, const QString& nameColumn);
// At most `limit` codes with their names in code order from the first at or after `from`: a page read by
// the table's code index, for the lists of tables that grow.
std::vector<std::pair<QString, QString>> codesFrom(Database& db, const QString& table, const QString& nameColumn,
                                                   const QString& from, int limit);

} // namespace orl::codelists
