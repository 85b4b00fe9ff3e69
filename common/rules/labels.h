#pragma once
// What the label screens read and write: the goods of a code range for the goods labels, the number of
// labels wanted per goods (`pqty`), the label work table, and the members ticked for address labels.

#include "store/database.h"

#include <vector>

namespace orl::labels {

// Goods with a code, from `from` through `to` compared as text (or all), in code order; read in slices.
// Each record holds code, name, barcode, category, unit_qty, unit and price.
std::vector<Record> goodsInRange(Database& db, const QString& from, const QString& to, bool all);

// The number of labels wanted: one goods, every goods of a code range, or every goods set to 0.
void setWanted(Database& db, qint64 recno, qint64 count);
void setWantedInRange(Database& db, const QString& from, const QString& to, qint64 count);
void clearWanted(Database& db);

// The label work table anew: `startPosition` - 1 blank rows, then `pqty` rows of each goods in code order.
void fillWorkTable(Database& db, int startPosition);

// Members' label ticks: one member, the members whose `column` (code or name) lies from `from`
// through `to` as text, every member, or none.
void setTick(Database& db, qint64 recno, bool on);
void tickRange(Database& db, const QString& column, const QString& from, const QString& to);
void tickAll(Database& db, bool on);

} // namespace orl::labels
