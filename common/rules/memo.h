#pragma once
// The back office's cash-sales memo: a type "I" row of the sales tables, like the till's bills. Its
// save draws the number from fmt_ar inside the transaction that stores header, lines and movements,
// so no memo is ever stored half-numbered; a cancelled memo keeps no movements.

#include "rules/documents.h"

namespace orl::memo {

// Stores a memo: the amounts from its lines (their amounts as the screen priced them), the payment
// check ("付款金額不足."), the number of a new memo, the lines, the take-back of an edited memo's
// movements and the posting. Without the approve right the cancelled box keeps its stored value.
documents::Saved save(Station& st, documents::Doc doc, bool approve);
// Takes the memo's movements back and deletes it with its lines.
void remove(Station& st, qint64 recno);

// The memo's movements ("O" at its shop, none when cancelled) and the return flag of the memo its
// inv_no names: among every shop's memos for the head office `signedShop` "MAIN", else that shop's.
void post(Database& db, const QString& key, const QString& signedShop);
// Takes the movements back, giving a missing shop row its quantity.
void reverse(Database& db, const QString& key);

// The key of a new memo: the time-based name followed by the day as yyyymmdd.
QString newKey(const Station& st);

} // namespace orl::memo
