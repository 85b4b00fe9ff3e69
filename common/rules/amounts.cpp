/*
 * Works out line amounts in 128-bit whole numbers with a single rounding at the end, and turns
 * typed text into a number, giving zero or a clamped value instead of an error when the text does
 * not parse.
 */
#include "rules/amounts.h"

#include <algorithm>
#include <limits>

namespace orl::amounts {
namespace {

__extension__ typedef __int128 i128; // GCC's 128-bit integer, outside ISO C++

i128 mul(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw DecimalOverflow();
    return r;
}

// n ÷ d rounded half away from zero; d > 0.
i128 divRound(i128 n, i128 d) {
    i128 q = n / d, r = n % d;
    if (r < 0)
        r = -r;
    // For -5 ÷ 2, q is -2 and r is 1 once its sign is dropped; 2·1 ≥ 2 then moves q to -3.
    if (2 * r >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

} // namespace

Decimal lineAmount(Decimal qty, Decimal price, Decimal unitQty, Decimal discount, int places) {
    const i128 scale = Decimal::Scale;
    const i128 u = unitQtyOrOne(unitQty).millionths();
    // In millionths: q·p·(100·S − d) ÷ (u·100·S), then to `places` decimals.
    i128 num = mul(mul(qty.millionths(), price.millionths()), i128(100) * scale - discount.millionths());
    // The millionths in one unit of the last place kept, 10,000 for two places. Put into the
    // divisor, it lets one division do the rounding as well.
    i128 step = 1;
    for (int i = places; i < Decimal::MaxPlaces; ++i)
        step *= 10;
    i128 den = mul(mul(u, i128(100) * scale), step);
    // Only a negative unit quantity leads here. divRound() needs a divisor above zero, and
    // flipping both signs keeps the quotient.
    if (den < 0) {
        den = -den;
        num = -num;
    }
    i128 units = divRound(num, den);
    i128 m = mul(units, step);
    if (m > INT64_MAX || m < INT64_MIN)
        throw DecimalOverflow();
    return Decimal::fromMillionths(int64_t(m));
}

} // namespace orl::amounts

namespace orl::amounts {

Decimal leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    qsizetype end = i;
    for (; end < t.size(); ++end) {
        if (t[end] == QLatin1Char('.') && !point)
            point = true;
        else if (!(t[end] >= QLatin1Char('0') && t[end] <= QLatin1Char('9')))
            break;
    }
    QString num = t.left(end);
    if (num.endsWith(QLatin1Char('.')))
        num.chop(1);
    if (auto d = Decimal::parse(num))
        return *d;
    // A lone sign or point has no digit and reads as 0.
    const bool digits = std::any_of(num.begin(), num.end(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        return {};
    const int64_t most = std::numeric_limits<int64_t>::max();
    return Decimal::fromMillionths(num.startsWith(QLatin1Char('-')) ? -most : most);
}

} // namespace orl::amounts
