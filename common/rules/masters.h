#pragma once
// The reads and writes of the master screens (goods, members, vendors, projects) beyond their own row:
// the goods' one name space of codes and barcodes, the touch-menu rename, the delete cascade, the lists
// their lookups offer and a member's purchase history. All run inside the caller's transaction where
// they write or where a check must see what the save will see.

#include "base/decimal.h"
#include "store/database.h"

#include <optional>
#include <utility>
#include <vector>

namespace orl::masters {

using CodeList = std::vector<std::pair<QString, QString>>; // code and the name shown beside it

// Typed 123 is stored as 000123: blanks dropped, zeros added on the left to six characters.
QString goodsCode(const QString& typed);
// Another item than the one keyed `unicode` has this code, or has it as its (non-empty) barcode.
bool goodsCodeUsed(Database& db, const QString& code, const QString& unicode);
bool goodsBarcodeUsed(Database& db, const QString& barcode, const QString& unicode);
// The first touch-menu item row of the code (in code order) takes the name, cut to `width` characters.
void renameMenuItem(Database& db, const QString& code, const QString& name, int width);
// An item's stock, vendor and price rows; its movements, menu rows and document lines stay.
void removeGoodsRows(Database& db, const QString& code);

CodeList categories(Database& db);
CodeList memberTypes(Database& db); // with the discount as the name
std::optional<Decimal> memberTypeDiscount(Database& db, const QString& name);
QStringList userCodes(Database& db);
// Vendors and members grow: their lists are read a page at a time, at most `limit` from the first code at or
// after `from`. The sales screens offer only the members still in use.
CodeList vendors(Database& db, const QString& from, int limit);
CodeList currencies(Database& db);
CodeList members(Database& db, const QString& from, int limit);
CodeList activeMembers(Database& db, const QString& from, int limit);
QString vendorName(Database& db, const QString& code);
QString memberName(Database& db, const QString& code);

// The rows and short lists the document screens read from the masters. A row is empty when there is none.
Record vendor(Database& db, const QString& code);
Record activeMember(Database& db, const QString& code); // a member still in use (status 0)
std::optional<Decimal> currencyRate(Database& db, const QString& code);
// The columns a document line takes from its goods item, by its stored code.
Record goodsForLine(Database& db, const QString& code);
CodeList users(Database& db);            // every user code with the user's name, in code order
QStringList categoryNames(Database& db); // the categories that have a name, in name order
QStringList payTypes(Database& db);      // the payment methods in the order entered, at most 500

// The last sales line stored now: the history a member screen shows stops there.
qint64 lastSalesLine(Database& db);
// The sum of amt over a member's history lines up to `lastLine`; 0 for an empty code.
Decimal historyTotal(Database& db, const QString& memberCode, qint64 lastLine);

} // namespace orl::masters
