/*
 * Does exact decimal arithmetic on a 64-bit count of millionths. Each operator widens to 128 bits,
 * computes, rounds if it has to, and passes through one range check that throws instead of
 * wrapping. Parsing answers text it can't represent with nullopt, not an exception. Formatting
 * rounds first and then cuts digits, and the grouped and short forms are built on the plain text.
 */
#include "base/decimal.h"

#include <limits>

namespace orl {
namespace {

__extension__ typedef __int128 i128; // GCC's 128-bit integer, outside ISO C++

// Takes a 128-bit result back to 64 bits; the arithmetic relies on it to turn overflow into
// DecimalOverflow.
int64_t checked(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw DecimalOverflow();
    return static_cast<int64_t>(v);
}

// Integer division rounding halves away from zero.
i128 divRound(i128 num, i128 den) {
    // Works on magnitudes and puts the sign back last, so both signs round alike: 5/2 gives 3 and
    // -5/2 gives -3. den must not be zero.
    bool neg = (num < 0) != (den < 0);
    i128 an = num < 0 ? -num : num;
    i128 ad = den < 0 ? -den : den;
    i128 q = an / ad;
    if ((an % ad) * 2 >= ad)
        ++q;
    return neg ? -q : q;
}

} // namespace

Decimal Decimal::fromInt(int64_t units) {
    return fromMillionths(checked(static_cast<i128>(units) * Scale));
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    QString s = text.trimmed();
    // Commas go wherever they stand, so grouping is not checked: "1,2,3" reads as 123.
    s.remove(QLatin1Char(','));
    if (s.isEmpty())
        return std::nullopt;
    bool neg = false;
    int i = 0;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        neg = s[0] == QLatin1Char('-');
        i = 1;
    }
    i128 whole = 0;
    i128 frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool roundUp = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == QLatin1Char('.')) {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        anyDigit = true;
        int d = c.unicode() - '0';
        if (!point) {
            whole = whole * 10 + d;
            // Tested at each digit, so a very long number stops here before it could overflow 128
            // bits. The largest whole part is 9223372036854.
            if (whole > std::numeric_limits<int64_t>::max() / Scale)
                return std::nullopt;
        } else if (fracDigits < MaxPlaces) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == MaxPlaces) {
            // The seventh decimal alone decides the rounding. Later ones must still be digits but
            // no longer count.
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Brings the decimals up to millionths: ".5" has frac 5 and one digit, and five more steps
    // make 500000.
    for (int k = std::min(fracDigits, MaxPlaces); k < MaxPlaces; ++k)
        frac *= 10;
    // The carry may reach the whole part: "1.9999995" is 1000000 + 999999 + 1, exactly 2.
    i128 v = whole * Scale + frac + (roundUp ? 1 : 0);
    if (neg)
        v = -v;
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromMillionths(static_cast<int64_t>(v));
}

std::optional<Decimal> Decimal::parse(const QString& text, int places) {
    auto d = parse(text);
    if (!d)
        return std::nullopt;
    try {
        return d->rounded(places);
    } catch (const DecimalOverflow&) {
        return std::nullopt;
    }
}

Decimal Decimal::rounded(int places) const {
    if (places >= MaxPlaces)
        return *this;
    if (places < 0)
        places = 0;
    i128 unit = 1;
    for (int k = places; k < MaxPlaces; ++k)
        unit *= 10;
    // For 1.235 to two places, m_ is 1235000 and unit 10000; 123.5 rounds to 124, giving 1240000.
    return fromMillionths(checked(divRound(m_, unit) * unit));
}

Decimal Decimal::operator-() const {
    // Widened before the sign changes, because the smallest 64-bit value has no positive
    // counterpart.
    return fromMillionths(checked(-static_cast<i128>(m_)));
}
Decimal Decimal::operator+(Decimal o) const {
    return fromMillionths(checked(static_cast<i128>(m_) + o.m_));
}
Decimal Decimal::operator-(Decimal o) const {
    return fromMillionths(checked(static_cast<i128>(m_) - o.m_));
}
Decimal Decimal::operator*(Decimal o) const {
    // The raw product counts millionths of millionths, so one Scale is divided out: 1.5 * 0.25 is
    // 1500000 * 250000 / 1000000 = 375000.
    return fromMillionths(checked(divRound(static_cast<i128>(m_) * o.m_, Scale)));
}
Decimal Decimal::operator/(Decimal o) const {
    if (o.m_ == 0)
        throw std::domain_error("division by zero");
    // Scaling before dividing keeps six decimals: 1 / 3 gives 333333 millionths.
    return fromMillionths(checked(divRound(static_cast<i128>(m_) * Scale, o.m_)));
}

QString Decimal::toString(int places) const {
    if (places < 0)
        places = 0;
    if (places > MaxPlaces)
        places = MaxPlaces;
    // Rounded first, so the digits cut off below are zeros. The sign is read from the rounded
    // value too: -0.001 to two places is "0.00". Near the limits this can throw DecimalOverflow.
    Decimal r = rounded(places);
    i128 v = r.m_;
    bool neg = v < 0;
    if (neg)
        v = -v;
    auto whole = static_cast<unsigned long long>(v / Scale);
    auto frac = static_cast<unsigned long long>(v % Scale);
    QString out = QString::number(whole);
    if (places > 0) {
        // Padding restores leading zeros: 50000 millionths become "050000", then "05" for two
        // places.
        QString f = QString::number(frac).rightJustified(MaxPlaces, QLatin1Char('0')).left(places);
        out += QLatin1Char('.') + f;
    }
    if (neg && r.m_ != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString Decimal::toDisplay(int places, const QString& currency) const {
    QString plain = toString(places);
    bool neg = plain.startsWith(QLatin1Char('-'));
    if (neg)
        plain.remove(0, 1);
    qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? plain : plain.left(dot);
    QString rest = dot < 0 ? QString() : plain.mid(dot);
    // Goes from the right, so earlier insertions don't move later places: "1234567" gets commas at
    // 4, then 1. Stopping at 0 avoids a leading comma.
    for (qsizetype p = whole.size() - 3; p > 0; p -= 3)
        whole.insert(p, QLatin1Char(','));
    return (neg ? QStringLiteral("-") : QString()) + currency + whole + rest;
}

QString Decimal::toShortString() const {
    QString s = toString(MaxPlaces);
    // Six places guarantee a point, so this can't eat the zeros of a whole number: "100.000000"
    // ends as "100".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace orl
