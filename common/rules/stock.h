#pragma once
// Stock posting, the one rule both programs move stock by. Every movement writes a g_history row and
// changes the goods' total and the shop's row in goods_stock as `qty = qty + ?`, inside the caller's
// transaction, so movements of several stations at once are all counted. One goods_stock row per goods
// and shop, by a unique key.

#include "base/decimal.h"
#include "store/database.h"

#include <QString>
#include <vector>

namespace orl::stock {

struct Document {
    QString key;    // the document's unicode
    QString number; // its refno
    QString date;   // stored date, YYYY-MM-DD
    QString desc;
};

struct Movement {
    QString prodCode;
    Decimal qty; // as written on the line, never signed by the direction
    Decimal amount;
    char direction = 'O'; // 'I' in, 'O' out
    QString shop;
    QString size{}, color{};
};

// Posts the movements in order; those whose goods code is not in goods are passed over.
// Must run inside a Transaction.
void post(Database& db, const Document& doc, const std::vector<Movement>& moves);

enum class MissingShopRow { Skip, Create };
struct Undone {
    QString prodCode;
    Decimal qty;
    char direction;
    QString shop;
};
// Takes every movement of the document back and deletes it; returns what was taken back.
std::vector<Undone> reverse(Database& db, const QString& key, MissingShopRow missing);

// The shop's quantity of a goods item, 0 when it has no row.
Decimal shopQty(Database& db, const QString& code, const QString& shop);

// Adds `delta` to the shop's quantity of a goods item, creating its row when missing.
void addToShop(Database& db, const QString& code, const QString& shop, Decimal delta, const QString& size = {},
               const QString& color = {});

} // namespace orl::stock
