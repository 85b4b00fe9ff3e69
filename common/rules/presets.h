#pragma once
// The front counter's short ordered lists (quantity, discount and remark presets): each row carries its
// place in `orderno`, and every save and delete numbers the list 1, 2, 3, ... again. Table names come
// from the screens' declarations, never from input. Each function runs inside the caller's transaction.

#include "store/database.h"

#include <optional>
#include <vector>

namespace orl::presets {

// Numbers every row 1, 2, 3, ... in `orderno` order (ties in row order), leaving `skip` out (a row
// about to be deleted); returns the number the next row would take.
qint64 renumber(Database& db, const QString& table, qint64 skip = 0);

// The row before (up) or after (down) `recno` in `orderno` order exchanges every field but `orderno`
// with it, so that the two trade places; the recno that now holds the moved row's contents, or
// nothing when it has no such neighbour.
std::optional<qint64> neighbour(Database& db, const QString& table, qint64 recno, bool up);
void exchange(Database& db, const QString& table, qint64 a, qint64 b);

// The rows of a short list whose `column` holds `text` (trimmed) ignoring letter case, matched as
// plain text; every row when the text is empty (nullopt).
std::optional<std::vector<qint64>> matching(Database& db, const QString& table, const QStringList& columns,
                                            const QString& text);

} // namespace orl::presets
