#pragma once
// Rows of a table reached by one key column, for the child rows of a record (lines, notes, vendor
// rows): read by that key, which an index bounds, and written one row at a time inside the caller's
// transaction. Table and column names come from code, never from input.

#include "store/database.h"

namespace orl::rows {

// The rows whose `column` equals `value`, in physical order.
std::vector<Record> byKey(Database& db, const QString& table, const QString& column, const QVariant& value);
// Inserts a row of the named values; its recno.
qint64 insert(Database& db, const QString& table, const Record& values);
// Writes the named values into one row; false when the row is gone.
bool update(Database& db, const QString& table, qint64 recno, const std::map<QString, QVariant>& values);
void remove(Database& db, const QString& table, qint64 recno);
// The same, only while the row still holds every value of `read` (the row as this station read it); false
// when it does not, or is gone, and then nothing is written.
bool updateIf(Database& db, const QString& table, qint64 recno, const std::map<QString, QVariant>& values,
              const Record& read);
bool removeIf(Database& db, const QString& table, qint64 recno, const Record& read);
// Another row than `recno` holds `value` in `column` (exact, letter case counting).
bool taken(Database& db, const QString& table, const QString& column, const QVariant& value, qint64 recno);
// Removes every row whose `column` equals `value`; how many went.
int removeByKey(Database& db, const QString& table, const QString& column, const QVariant& value);

} // namespace orl::rows
