#pragma once
// What the front counter's touch banks, pickers and code box read: menu groups and items, quantity
// and discount presets, payment types, goods by code, barcode and weight barcode, and members.

#include "base/decimal.h"
#include "store/database.h"

#include <optional>
#include <vector>

namespace orl::touchmenu {

struct Group {
    QString key, name;
};
struct Item {
    QString code, name; // the goods code and the item's caption
};
struct Preset {
    QString name;
    Decimal value;
};

std::vector<Group> groups(Database& db);                        // by orderno
std::vector<Item> items(Database& db, const QString& groupKey); // in row order
std::vector<Preset> quantityPresets(Database& db);              // by orderno
std::vector<Preset> discountPresets(Database& db);              // by orderno
QStringList remarkPresets(Database& db);                        // by orderno
QStringList payTypes(Database& db);                             // in row order

struct Goods {
    QString code, barcode, name, unit;
    Decimal price, unitQty;
    bool byWeight = false;
    QString codeto;   // the goods a pack breaks down into
    Decimal unitRate; // units of `codeto` in one of this goods
};
std::optional<Goods> goodsByCode(Database& db, const QString& code);
std::optional<Goods> goodsByBarcode(Database& db, const QString& barcode);
// The name of the first menu item that carries the goods code, if any.
std::optional<QString> itemName(Database& db, const QString& code);

// The one rule by which every screen takes a typed or scanned text for goods: the goods of that code,
// else the goods that carries that barcode, compared whole. Codes and barcodes are one name space, so
// only a file that bypassed the goods screen's checks can hold both; the code is then the one meant.
std::optional<Goods> goodsNamed(Database& db, const QString& text);

// A typed or scanned code on the till: up to 6 characters is a goods code (zero-padded), longer a barcode.
std::optional<Goods> goodsForCode(Database& db, const QString& text);

// The goods named by `text` exactly as typed (trailing blanks aside; no padding).
std::optional<Goods> goodsExact(Database& db, const QString& text);

// The first goods, in code order, that breaks down into another.
std::optional<Goods> firstPack(Database& db);

// An 18-character weight barcode: characters 2 to 7 the goods code, 8 to 12 the grams.
struct WeightCode {
    QString code;
    Decimal grams;
};
std::optional<WeightCode> weightCode(const QString& text);

// Page p (from 1) of a bank of n buttons over `count` rows: the first row index, after the fall-back
// of one page when the page starts past the end; `page` is corrected in place.
int pageStart(int& page, int n, int count);

// Members for the member picker: `text` matched as a literal substring of the telephone numbers
// (byPhone) or of the name, in upper case; disabled members left out when `activeOnly`.
std::vector<Record> members(Database& db, bool activeOnly, const QString& text, bool byPhone);

} // namespace orl::touchmenu
