#pragma once
// The re-post: the posted state rebuilt from the documents alone, in one transaction. The ledger's
// period totals, its posting log and this fiscal year's ledger lines, the stock movements, the goods'
// quantities, the stock per shop and the settlements are cleared; purchase-order receipts and the
// supplier documents' open amounts are reset; then every supplier bill and return, supplier payment,
// sales memo and counter bill, and stock adjustment is posted again by its posting rule, in number
// order. The goods' cost is never touched and no ledger posting is replayed. A run straight after a
// run leaves every table as it was. Run it only while this station holds the data folder alone.

#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace orl::refill {

struct Progress {
    // The percentage reached (20, 40, 60, 80, 100).
    std::function<void(int percent)> step;
    // The document in hand: "AP INVOICE :" + its number, and so on.
    std::function<void(const QString& text)> document;
};

// Runs the re-post. `fiscalStart` is the head office's start of the fiscal year (an invalid date: none,
// so that every ledger line goes and every supplier document starts from its own totals); `autoCost`
// the shop record's switch. Returns the texts of payment lines whose document was not found, to be
// shown after the run; throws StoreError, with nothing changed, when a write fails.
QStringList run(Database& db, const QDate& fiscalStart, bool autoCost, const Progress& progress = {});

} // namespace orl::refill
