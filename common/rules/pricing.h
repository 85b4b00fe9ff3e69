#pragma once
// The cash-sales memo's arithmetic: quantity-break prices, line and memo amounts, the change and what
// the pole display shows of them. The till's bills keep their own rounding (rules/bills).

#include "base/decimal.h"
#include "store/database.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace orl::pricing {

// A quantity break of goods_price: `amt` is the price of `qty` units.
struct Break {
    Decimal qty, amt;
};
struct Price {
    Decimal unitQty, unitPrice;
};

// The goods' own price for its unit quantity (0 counts as 1), unless a break of larger quantity, not
// above the line's, applies: the largest such break wins, the first entered among equals.
Price breakPrice(Decimal goodsUnitQty, Decimal goodsPrice, const std::vector<Break>& breaks, Decimal qty);
// The same read from goods and goods_price; nothing when the goods code is not in goods.
std::optional<Price> priceOf(Database& db, const QString& code, Decimal qty);

// A memo line's amount: qty × price ÷ unit quantity × (1 − discount ÷ 100), to the cent.
Decimal lineAmount(Decimal qty, Decimal unitPrice, Decimal unitQty, Decimal discount);

// The quantity a scan adds: a negative quantity counts as 1, 0 stays 0.
Decimal scanQuantity(Decimal typed);

struct MemoTotals {
    Decimal totalAmt, discAmt, invAmt, rateAmt, changeAmt;
};
// From the sum of the line amounts: discount to the cent, amount due and change to ten cents.
MemoTotals memoTotals(Decimal linesSum, Decimal discRate, Decimal rate, Decimal paid1, Decimal paid2);

// What the pole display is sent after a recomputation: pairs of (upper, lower) line, in order;
// an empty line is not sent.
std::vector<std::pair<QString, QString>> poleTexts(const QString& currency, Decimal rateAmt, Decimal paid1,
                                                   Decimal paid2, Decimal change);

} // namespace orl::pricing
