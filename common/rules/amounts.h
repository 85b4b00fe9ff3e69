#pragma once
// Line amounts and the bounds of typed amounts, written once for both programs.

#include "base/decimal.h"

namespace orl::amounts {

// qty × price ÷ unit_qty × (1 − discount ÷ 100), computed exactly and rounded once to `places`
// decimals, halves away from zero. A unit quantity of 0 counts as 1. Throws DecimalOverflow.
Decimal lineAmount(Decimal qty, Decimal price, Decimal unitQty, Decimal discount, int places);

// A unit quantity of 0 is taken as 1.
inline Decimal unitQtyOrOne(Decimal u) {
    return u.isZero() ? Decimal::fromInt(1) : u;
}

// The largest values a keypad or tender field accepts, so that every product and sum a bill forms
// stays inside the stored fields: a key that would pass them is ignored.
inline const Decimal MaxPrice = Decimal::fromMillionths(9'999'999'990'000);   // 9,999,999.99
inline const Decimal MaxQty = Decimal::fromMillionths(99'999'999'000);        // 99,999.999
inline const Decimal MaxTender = Decimal::fromMillionths(99'999'999'990'000); // 99,999,999.99
inline const Decimal MaxPercent = Decimal::fromMillionths(100'000'000);       // 100
// The largest amount of a line or a bill that the stored amount fields hold: a line or bill that would
// pass it is refused before anything is stored.
inline const Decimal MaxAmount = MaxTender;

} // namespace orl::amounts

namespace orl::amounts {
// Text read as a number by its leading numeric part ("12.5abc" → 12.5); empty or other text → 0. Digits
// beyond what the amount type holds read as its largest value of that sign, so that every bound refuses them.
Decimal leadingNumber(const QString& text);
} // namespace orl::amounts
