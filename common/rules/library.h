#pragma once
// Library routines of the report screens and the touch-menu editor.

#include "store/database.h"
#include "store/table.h"

namespace orl {

// The shop codes of every shop row in stored order, each trimmed, separated by commas: "MAIN,TST".
QString buildshoplist(Database& db);

// Exchanges the current row of `t` with its neighbour (direction > 0 the next, < 0 the previous) when
// the neighbour has the same `unicode`, every field but the row's place included, and stays on the
// neighbour, which now holds the moved contents. At either end, or beside another group, nothing
// changes. The exchange is written inside `tx`: the caller commits it or drops it.
bool moverec(Table& t, int direction, Transaction& tx);

} // namespace orl
