#pragma once
// The tables the index rebuild and the table update work through, in their order.

#include <QStringList>

namespace orl::maintenance {

// The 50 tables whose freed space the rebuild gives back and whose indexes it rebuilds.
const QStringList& rebuildTables();
// The 45 tables a table update may replace.
const QStringList& updateTables();

} // namespace orl::maintenance
