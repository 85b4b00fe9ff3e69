#pragma once
// Stock adjustments and transfers: a line with an in shop adds stock there, with an out shop takes it
// away, with both moves it. Saving posts the lines; an edit takes the old movements back first; a
// delete takes them back with the document. Each is one transaction.

#include "base/decimal.h"
#include "rules/documents.h"

namespace orl::adjustments {

// The first line that cannot be saved, checked in order: both shops blank, the same shop twice, no
// goods code, a quantity not above zero. Ok when every line passes (a document without lines does).
documents::Saved checkLines(const std::vector<Record>& lines);

// The movements of a stored adjustment by its key: "I" at the in shop, then "O" at the out shop.
// Called by the saves, by the counter's pack break-down and by the re-post of the whole file.
void post(Database& db, const QString& key);
void reverse(Database& db, const QString& key);

documents::Saved save(Station& st, documents::Doc doc);
void remove(Station& st, qint64 recno);

// The stock on hand a line shows when its goods are chosen: the in shop's plus the out shop's.
Decimal onHand(Database& db, const QString& code, const QString& stockIn, const QString& stockOut);

// The lines that bring every shop's stock of every goods to zero, in goods-code order.
std::vector<Record> zeroingLines(Database& db);

// A goods code or barcode typed into a line, trimmed: the code of the goods it names (a code before a
// barcode, as everywhere); "" when none.
QString goodsCodeOf(Database& db, const QString& typed);

} // namespace orl::adjustments
