#pragma once
// The touch menu as the back office lays it out: groups (`foodmenu`, shown by `orderno`) and their items
// (`fsubmnu`, a group's items in row order). An item's place is its row: moves exchange the contents of
// rows, keys included, and never their recnos. Every change here is one transaction of the caller's or
// its own, so that no item is lost or doubled.

#include "store/database.h"

#include <optional>
#include <vector>

namespace orl::menulayout {

struct Item {
    qint64 recno = 0; // 0: a row not stored yet
    QString unicode, punicode, code, name;
    bool operator==(const Item&) const = default;
};

struct Group {
    qint64 recno = 0;
    QString key, name;
};

// A group's items in row order.
std::vector<Item> items(Database& db, const QString& groupKey);
// The first group in `orderno` order whose name is `name`.
std::optional<Group> groupNamed(Database& db, const QString& name);
// One above the highest `orderno` of the stored groups (1 when there is none or it is 0).
qint64 nextOrderNo(Database& db);
// A key no group holds as its key or code; an item key no item holds.
QString newGroupKey(Database& db);
// A group has `key` as its key or code, or `code` as its code: a new group keyed so would clash.
bool groupKeyTaken(Database& db, const QString& key, const QString& code);
QString newItemKey(Database& db);
// The goods' name, when the code is a goods code.
std::optional<QString> goodsName(Database& db, const QString& code);

// How many item rows of the whole table hold `code`, counting `edited` in place of the rows it replaces.
int codeCount(Database& db, const QString& code, const std::vector<Item>& loaded, const std::vector<Item>& edited);

// A group and all its items, in one transaction.
void deleteGroup(Database& db, qint64 recno, const QString& key);
// Two groups exchange every field but `orderno`; when their `orderno` was equal, every group is numbered
// 1, 2, 3, ... in `code` order. One transaction.
void exchangeGroups(Database& db, qint64 a, qint64 b);
// An item trades contents with the item before (up) or after it in its group; the recno that holds the
// moved item afterwards, or nothing when it has no such neighbour. One transaction.
std::optional<qint64> moveItem(Database& db, qint64 recno, bool up);

// The move tool: the item `code` of group `from` goes directly above the item `before` of group `to`, or
// last in `to` when `before` is empty. Checked by the caller; one transaction.
void placeItem(Database& db, const Group& from, const QString& code, const Group& to, const QString& before);

// The menu rebuilt from the goods' categories ("未分類" for none), in one transaction.
void rebuild(Database& db);

} // namespace orl::menulayout
