#pragma once
// The purge of old sales rows: every sales memo and counter bill (cancelled ones too) and every
// completed customer order dated before a day, with their lines, in one transaction. Nothing that
// their posting did is undone: stock movements, quantities and the marks on other rows stay.

#include "store/database.h"

#include <QDate>

namespace orl::purge {

// Returns the number of documents removed; an invalid date removes nothing.
int oldSales(Database& db, const QDate& before);

} // namespace orl::purge
