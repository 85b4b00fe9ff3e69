/*
 * Prices a memo line from the goods' own price or a quantity break, then works out the memo's
 * amounts and the pole display's texts. priceOf only reads rows and leaves the choice to
 * breakPrice; the other functions are plain arithmetic and touch no table.
 */
#include "rules/pricing.h"

#include "rules/amounts.h"

namespace orl::pricing {

Price breakPrice(Decimal goodsUnitQty, Decimal goodsPrice, const std::vector<Break>& breaks, Decimal qty) {
    Price p{amounts::unitQtyOrOne(goodsUnitQty), goodsPrice};
    // With 10 for 1 unit, breaks of 50 for 6 and 90 for 12, and a quantity of 8, the result is 50
    // for 6. The strict comparison with p.unitQty keeps the first of equal breaks.
    for (const Break& b : breaks)
        if (b.qty > Decimal() && b.qty <= qty && b.qty > p.unitQty)
            p = {b.qty, b.amt};
    return p;
}

std::optional<Price> priceOf(Database& db, const QString& code, Decimal qty) {
    Record g = db.queryOne(QStringLiteral("SELECT unit_qty, price FROM goods WHERE code = ? ORDER BY recno LIMIT 1"),
                           {code.trimmed()});
    if (g.empty())
        return std::nullopt;
    std::vector<Break> breaks;
    for (const Record& r :
         db.query(QStringLiteral("SELECT qty, amt FROM goods_price WHERE code = ? ORDER BY recno"), {code.trimmed()}))
        breaks.push_back({r.decimal("qty"), r.decimal("amt")});
    return breakPrice(g.decimal("unit_qty"), g.decimal("price"), breaks, qty);
}

Decimal lineAmount(Decimal qty, Decimal unitPrice, Decimal unitQty, Decimal discount) {
    return amounts::lineAmount(qty, unitPrice, unitQty, discount, 2);
}

Decimal scanQuantity(Decimal typed) {
    return typed.isNegative() ? Decimal::fromInt(1) : typed;
}

MemoTotals memoTotals(Decimal linesSum, Decimal discRate, Decimal rate, Decimal paid1, Decimal paid2) {
    MemoTotals t;
    t.totalAmt = linesSum;
    t.discAmt = (linesSum * discRate / Decimal::fromInt(100)).rounded(2);
    // Each step works on the rounded result before it: 99.99 less 10% gives 10.00 off, then 90.0
    // due, and 100 paid at rate 1 leaves 10.0 change.
    t.invAmt = (linesSum - t.discAmt).rounded(1);
    t.rateAmt = (t.invAmt / (rate.isZero() ? Decimal::fromInt(1) : rate)).rounded(1);
    t.changeAmt = (paid1 + paid2 - t.rateAmt).rounded(1);
    return t;
}

std::vector<std::pair<QString, QString>> poleTexts(const QString& currency, Decimal rateAmt, Decimal paid1,
                                                   Decimal paid2, Decimal change) {
    const QString cur = currency.trimmed();
    std::vector<std::pair<QString, QString>> out{{QString(), QStringLiteral("Total : ") + cur + rateAmt.toString(2)}};
    // The payment pair waits for a nonzero first payment.
    if (!paid1.isZero())
        out.emplace_back(QStringLiteral("Paid : ") + cur + (paid1 + paid2).toString(2),
                         QStringLiteral("Change : ") + cur + change.toString(2));
    return out;
}

} // namespace orl::pricing
