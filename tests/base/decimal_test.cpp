/*
 * Checks a decimal type that holds whole millionths in a signed 64-bit integer, which limits it to
 * about 9.2 million million either way. Parsing reports bad or oversized text by an empty
 * optional, while arithmetic past the range throws.
 */
#include "base/decimal.h"

#include <gtest/gtest.h>

using orl::Decimal;

// Dereferences the result unchecked, so it must be given text that parses.
static Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

TEST(Decimal, ParsesAndPrints) {
    // Halves round away from zero on both sides, 0.005 to 0.01 and -0.005 to -0.01, and a negative
    // that rounds to nothing loses its sign. The seventh decimal of 0.0000005 rounds up to one
    // millionth.
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"12", 2, "12.00"},           {"-3.5", 2, "-3.50"}, {"1,234.56", 2, "1234.56"}, {"+.25", 2, "0.25"},
        {"0.0000005", 6, "0.000001"}, {"0.005", 2, "0.01"}, {"-0.005", 2, "-0.01"},     {"0.004", 2, "0.00"},
        {"-0.004", 2, "0.00"},        {"2.45", 1, "2.5"},   {"-2.45", 1, "-2.5"},       {"2.44", 1, "2.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.in).toString(c.places), QString::fromLatin1(c.out)) << c.in;
}

TEST(Decimal, RefusesWhatIsNotANumber) {
    for (const char* s : {"", "abc", "1.2.3", "1e5", "--1", "12a", "."})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(s))) << s;
    EXPECT_FALSE(Decimal::parse(QStringLiteral("99999999999999999")));
}

TEST(Decimal, MultipliesAndDividesRoundingOnceHalfAway) {
    EXPECT_EQ((D("48") * D("0.9")).toString(2), "43.20");
    // A third was already cut to six places, so three of them do not make 1 again.
    EXPECT_EQ((D("0.333333") * D("3")).toString(6), "0.999999");
    EXPECT_EQ((D("1") / D("3")).toString(6), "0.333333");
    EXPECT_EQ((D("2") / D("3")).toString(6), "0.666667");
    EXPECT_EQ((D("-2") / D("3")).toString(6), "-0.666667");
    // 220.00 a kg at 0.450 kg
    EXPECT_EQ((D("220") * D("0.45")).rounded(2).toString(2), "99.00");
    EXPECT_EQ((D("18") * D("0.9")).toString(2), "16.20");
    EXPECT_THROW(D("1") / D("0"), std::domain_error);
}

TEST(Decimal, OverflowIsAnError) {
    Decimal big = Decimal::fromMillionths(INT64_MAX - 5);
    EXPECT_THROW(big + D("1"), orl::DecimalOverflow);
    EXPECT_THROW(D("9000000000") * D("9000000000"), orl::DecimalOverflow);
    // Past the type on the negative side too.
    Decimal low = Decimal::fromMillionths(INT64_MIN + 5);
    EXPECT_THROW(low - D("1"), orl::DecimalOverflow);
    EXPECT_THROW(D("-9000000000") * D("9000000000"), orl::DecimalOverflow);
    // The lowest 64-bit value has no positive counterpart.
    EXPECT_THROW(-Decimal::fromMillionths(INT64_MIN), orl::DecimalOverflow);
    // The value ends in .775803, so two places would need .78, which lies below the lowest value
    // the type holds.
    EXPECT_THROW(low.rounded(2), orl::DecimalOverflow);
    EXPECT_EQ((low + D("1")).millionths(), INT64_MIN + 1000005);
    EXPECT_FALSE(Decimal::parse(QStringLiteral("-99999999999999999")));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("-9223372036854.775"), 2)); // rounds past the type
    EXPECT_TRUE(Decimal::parse(QStringLiteral("-9223372036854.77"), 2));
}

TEST(Decimal, DisplaysWithGroupingAndCurrency) {
    EXPECT_EQ(D("1234567.891").toDisplay(2, "HK$"), "HK$1,234,567.89");
    EXPECT_EQ(D("-1234.5").toDisplay(2, "HK$"), "-HK$1,234.50");
    // Rounding comes before grouping, so the carry out of 999.995 gains its comma.
    EXPECT_EQ(D("999.995").toDisplay(2), "1,000.00");
    EXPECT_EQ(D("0.125").toShortString(), "0.125");
    EXPECT_EQ(D("2.000").toShortString(), "2");
}
