#pragma once
// Every query on a table that grows with trade is bounded by an index, whatever the statistics say.
// A test watches a connection while the program's own work runs on it: the plan of each statement is
// checked as it is first prepared. (The tests' own checks, which count and sum whole tables, run
// unwatched.)

#include "store/database.h"

#include <QStringList>

namespace orl::test {

// The tables that grow with trade: bills and their lines, movements, documents, the log,
// members and goods.
const QStringList& growingTables();

// The plan lines of `sql` that read a growing table from end to end: a scan that is neither a search by
// an index, a read in an index's order that a LIMIT stops, nor a read of a partial index; or a search by
// an index whose one equality is on a column of one or two values (a document's type, a flag).
QStringList unboundedReads(Database& db, const QString& sql);

// Makes every statement `db` prepares from now on fail the running test when it reads a growing table
// from end to end.
void watchPlans(Database& db);

} // namespace orl::test
