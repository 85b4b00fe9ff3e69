#pragma once
// Exact amounts, prices, quantities and rates: a signed count of millionths.
// Products and quotients are taken in 128 bits and rounded once, halves away from zero.
// Overflow is an error, never a wrapped value; nothing here converts to double.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace orl {

class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow()
        : std::overflow_error("amount out of range") {}
};

class Decimal {
public:
    static constexpr int64_t Scale = 1'000'000;
    static constexpr int MaxPlaces = 6;

    constexpr Decimal() = default;
    static constexpr Decimal fromMillionths(int64_t m) {
        Decimal d;
        d.m_ = m;
        return d;
    }
    static Decimal fromInt(int64_t units);
    // Parses "12", "-3.5", "1,234.56", "+.25". More than six decimals are rounded half away from zero.
    // Returns nothing for text that is not a number or is out of range.
    static std::optional<Decimal> parse(const QString& text);
    // Parses and rounds to `places` decimals, as a typed figure is stored; nothing also when the rounding
    // would pass the largest value.
    static std::optional<Decimal> parse(const QString& text, int places);

    constexpr int64_t millionths() const { return m_; }
    constexpr bool isZero() const { return m_ == 0; }
    constexpr bool isNegative() const { return m_ < 0; }

    // Rounded to a number of decimals (0..6), halves away from zero.
    Decimal rounded(int places) const;
    // The whole-number part, towards zero.
    int64_t truncatedUnits() const { return m_ / Scale; }

    Decimal operator-() const;
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const;
    // Division by zero throws std::domain_error.
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    constexpr auto operator<=>(const Decimal&) const = default;

    // Plain text with exactly `places` decimals and no grouping: "-1234.50".
    QString toString(int places = 2) const;
    // Text for display: grouped thousands, `places` decimals, an optional sign before it ("HK$1,234.50").
    QString toDisplay(int places = 2, const QString& currency = {}) const;
    // Shortest text that keeps every non-zero decimal: "1.5", "2", "0.125".
    QString toShortString() const;

private:
    int64_t m_ = 0;
};

} // namespace orl
