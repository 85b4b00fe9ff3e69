#pragma once
// Purchase orders, supplier bills and purchase returns. A bill is a payable for its whole amount,
// recounts what the purchase orders it names have received and, with the shop's auto-cost switch
// on, moves its goods into the receiving shop at a moving-average cost; a return is a negative
// payable that takes goods out. Orders post nothing. Each save and delete is one transaction.

#include "base/decimal.h"
#include "rules/documents.h"

#include <QDate>
#include <optional>
#include <utility>

namespace orl::purchasing {

// The goods' cost after receiving `lineQty` worth `value` (base currency) at `unitValue` each, over
// a stock of `oldQty` (all shops) at `oldCost`. With no stock the line's own unit value; a receipt
// that leaves no stock, or an average that would fall below zero, keeps the old cost.
Decimal receiptCost(Decimal oldCost, Decimal oldQty, Decimal lineQty, Decimal value, Decimal unitValue);
// The same for a return of `lineQty` worth `value`: returning the whole stock keeps the cost, and so
// does a return larger than the stock whose average would fall below zero.
Decimal returnCost(Decimal oldCost, Decimal oldQty, Decimal lineQty, Decimal value, Decimal unitValue);

// A line's amount, qty × unit price, to the cent.
Decimal lineAmount(Decimal qty, Decimal unitPrice);

// Header totals from the lines' total: rate_amt that total (negative on a return), inv_amt rate_amt × rate.
struct Totals {
    Decimal rateAmt, invAmt;
};
Totals totals(Decimal linesTotal, Decimal rate, bool isReturn = false);

// The receipt recount of one order line: what all bill and return lines naming the order and goods
// received becomes `shipped` of the order's first line of those goods.
void recount(Database& db, const QString& poNo, const QString& prodCode);

// Whether a posting moves the goods' moving-average cost: a save does; the re-post of the whole file
// replays the documents without it, so every goods item keeps the cost it has.
enum class Cost { Average, Keep };
// Posting of a stored bill or return by its key: the recount (bills), then, with `autoCost`, the
// movements and, with Cost::Average, the cost. Called by the saves and by the re-post of the whole file.
void postBill(Database& db, const QString& key, bool autoCost, Cost cost);
void postReturn(Database& db, const QString& key, bool autoCost, Cost cost);
// Takes a bill's or return's movements back (with `autoCost`); the cost and the order counts stay.
void reverse(Database& db, const QString& key, bool autoCost);

// The open amounts of a document: its totals less what payments have settled on its number.
struct Open {
    Decimal outAmt, rateOut;
};
Open openAmounts(Database& db, const QString& refno, const QString& type, Decimal invAmt, Decimal rateAmt);

documents::Saved saveOrder(Station& st, documents::Doc doc);
documents::Saved saveBill(Station& st, documents::Doc doc);
documents::Saved saveReturn(Station& st, documents::Doc doc);
void removeOrder(Station& st, qint64 recno);
void removeBill(Station& st, qint64 recno);
void removeReturn(Station& st, qint64 recno);

// The lines a bill takes from order `poNo`, ordered quantities, for the bill `key` on screen.
std::vector<Record> orderLines(Database& db, const QString& poNo);

// What the purchase screens read besides their own rows. An order is empty when there is none.
Record order(Database& db, const QString& poNo);
// The newest orders first (number and supplier's name), at most `limit`: what a bill may be copied from.
std::vector<std::pair<QString, QString>> recentOrders(Database& db, int limit);
// The orders of one supplier, newest first, at most `limit`: what a bill line may deliver.
std::vector<std::pair<QString, QString>> ordersOf(Database& db, const QString& vendorCode, int limit);
// A bill's due date: its date and the supplier's credit days; none when the supplier is not there.
std::optional<QDate> dueDate(Database& db, const QString& vendorCode, QDate billDate);
// The bill lines that received goods `prodCode` of order `poNo`, in entry order, at most `limit`.
std::vector<Record> receiptsOf(Database& db, const QString& poNo, const QString& prodCode, int limit);
// The numbers of orders (`ap_po`) or of supplier documents of one type (`ap_invoice`, "1" bills and "2"
// returns) from `from` on, with the supplier's name, at most `limit`: a print range's lists.
enum class Documents { Orders, Bills, Returns };
std::vector<std::pair<QString, QString>> numbersFrom(Database& db, Documents kind, const QString& from, int limit);

} // namespace orl::purchasing
