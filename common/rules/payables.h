#pragma once
// Supplier payments. A payment settles supplier bills and purchase returns: each applied line lowers
// the document's open amounts in place and leaves one pay_history row, from which an edit or a delete
// takes exactly that settlement back. Each save and delete is one transaction.

#include "base/decimal.h"
#include "rules/documents.h"

namespace orl::payables {

// A paid amount above the line's limit (the document's open amount when it was chosen) is refused;
// on a bill zero and negative amounts pass, on a return (a negative limit) only amounts down to it.
bool withinLimit(Decimal paid, Decimal limit);
// The local amount of a line: paid × rate, to the cent.
Decimal localAmount(Decimal paid, Decimal rate);

// The document a line settles: the first of its number, a bill before a return; 0 when none.
qint64 documentOf(Database& db, const QString& invNo);
// That document's row; empty when there is none.
Record document(Database& db, const QString& invNo);
// The documents a payment line may settle, in number order from `from` on, at most `limit`: those of the
// vendor (every vendor's when it is empty), and only those still open when `openOnly`. Each with its
// number, date, supplier name, currency and open amount in its currency.
std::vector<Record> documentsFrom(Database& db, const QString& vendorCode, bool openOnly, const QString& from,
                                  int limit);

// Settles the stored payment `key` and takes it back. They return the "errmsg.post_error" texts of
// documents that were not found. A `bounded` settlement throws Refused for an amount that would take
// a document past nothing still open (another station paid it meanwhile); the caller's transaction
// then rolls back. A re-post replays what was stored, unbounded.
struct Refused {
    QString invNo;
};
QStringList settle(Database& db, const QString& key, bool bounded = true);
QStringList takeBack(Database& db, const QString& key);

documents::Saved savePayment(Station& st, documents::Doc doc);
// The settlement texts of documents gone meanwhile.
QStringList removePayment(Station& st, qint64 recno);

} // namespace orl::payables
