#pragma once
// Customer orders of the front counter: type "O" rows of the sales tables with a deposit. Placing a
// new order (number, header, lines), writing a changed one back (with the recount of what invoices
// have shipped and paid against it) and cancelling one are each one transaction. Orders move no stock.

#include "rules/bills.h"

namespace orl::orders {

struct PlaceInput {
    bills::Header header; // refno: the order being changed, empty for a new order
    std::vector<bills::Line> lines;
    Decimal orderAmt;    // total less discount, 1 decimal, from the deposit payment screen
    bool change = false; // writing back a shown order
    QString templ;       // the order template (g_fmt_order)
};

// qty × price × (1 − discount ÷ 100), rounded to 2 decimals: an order's line amount, without unit_qty.
Decimal lineAmount(const bills::Line& l);
// The price after the line discount, rounded to 2 decimals.
Decimal discountedPrice(const bills::Line& l);
// Sum of the line amounts of the live lines (each rounded, the sum not rounded again).
Decimal total(const std::vector<bills::Line>& lines);
// The same sum with no line rounded, as the deposit payment screen shows it (2 × 12.34 less 10 % is 22.212).
Decimal exactTotal(const std::vector<bills::Line>& lines);

bills::Outcome place(Database& db, const bills::Context& ctx, const PlaceInput& in);
// Marks the order of key `unicode` cancelled; its lines, deposit and tenders stay.
bills::Outcome cancel(Database& db, const QString& unicode);

// A stored order by number, its lines carrying the shop's present stock of their goods.
std::optional<bills::Bill> load(Database& db, const QString& refno, const QString& shop);

// Every order of any date and shop that is neither complete nor cancelled, highest number first.
std::vector<bills::Listed> openOrders(Database& db);

} // namespace orl::orders
