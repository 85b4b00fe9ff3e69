#pragma once
// Shop rows (`system`): reading the settings of a row, and the device settings derived from it.

#include "rules/station.h"
#include "store/record.h"

#include <utility>
#include <vector>

namespace orl::shop {

// Every field of a row into settings, with the device derivation and the edit window's defaults.
ShopSettings fromRecord(const Record& r);
// The cash drawer and scale settings derived from a row's port fields.
void deriveDevices(ShopSettings& s, const Record& r);
// The first row in physical order; empty when the table has none.
Record firstRow(Database& db);
Record rowOf(Database& db, const QString& shop);
Record rowAt(Database& db, qint64 recno);
// The recno of the first row of a shop, 0 when there is none; every shop code in physical order.
qint64 recnoOf(Database& db, const QString& shop);
QStringList codes(Database& db);
// Every shop code with its company name, in physical order.
std::vector<std::pair<QString, QString>> names(Database& db);
// The base currency: the first flagged row in physical order, "HK$" when none is.
QString baseCurrency(Database& db);
// Start-up: the first row into the station.
void loadFirst(Station& st);
// Sign-on: the head office's values that a sign-on reloads (address, fiscal year, accounts, window, templates).
void reloadAtSignOn(Station& st, const Record& headOffice);
// A saved row's settings into the running program (company screen).
void applySaved(Station& st, const Record& r);

} // namespace orl::shop
