#pragma once
// The break-down of a pack into its units at the counter's shop: a stock adjustment "拆貨" with one line
// out (the pack) and one line in (its units), numbered from the shop's adjustment template and posted
// to stock, all in one transaction.

#include "rules/bills.h"

namespace orl::breakdown {

// Units of the target for `qty` packs: qty × rate rounded to a whole number, halves away from zero.
Decimal targetQty(Decimal qty, Decimal unitRate);

struct Input {
    QString source, target; // goods codes: the pack and its units
    Decimal qty;            // packs broken down
    QString templ;          // the adjustment template (g_fmt_adj)
    // What the dialog showed when it opened: the names and the ratio stay those of the goods as they
    // were then, should one of them be changed or removed before the break-down is confirmed.
    QString sourceName{}, targetName{};
    std::optional<Decimal> rate{};
};

// Done with the document's number, key and the template to keep; NoNumber when the template gives
// none. A store failure is thrown, and then nothing is stored and no stock moves.
bills::Outcome breakDown(Database& db, const bills::Context& ctx, const Input& in);

// A new document key of 18 characters: "_", nine characters from the moment, eight random digits.
QString newKey(const QDateTime& now);

} // namespace orl::breakdown
