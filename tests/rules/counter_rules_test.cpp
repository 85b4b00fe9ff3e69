#include "rules/adjustments.h"
#include "rules/amounts.h"
#include "rules/counter_numbering.h"
#include "rules/counter_users.h"
#include "rules/members.h"
#include "rules/touchmenu.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace orl;

static Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

TEST(LineAmount, RoundsOnceByPathHalvesAwayFromZero) {
    struct Case {
        const char *qty, *price, *unitQty, *discount;
        int places;
        const char* expected;
    } cases[] = {
        {"1", "12.35", "1", "0", 2, "12.35"},  // a new line from an item button
        {"2", "12.35", "1", "0", 1, "24.7"},   // the same item touched again
        {"3", "2.15", "1", "0", 1, "6.5"},     // 6.45 goes up, as binary floating point would not
        {"1", "0.25", "2", "0", 2, "0.13"},    // half away from zero, not to even
        {"1", "30", "2", "0", 2, "15"},        // the price is for two units
        {"1", "30", "0", "0", 2, "30"},        // a unit quantity of 0 counts as 1
        {"2", "12.34", "1", "10", 2, "22.21"}, // a discount preset
        {"3", "12.34", "1", "10", 1, "33.3"},  // then a quantity change
        {"2", "12.34", "1", "15", 2, "20.98"},
        {"-2", "12.34", "1", "0", 1, "-24.7"}, // negative quantities round away from zero too
        {"1.5", "80", "1", "0", 1, "120"},     // a weight barcode
        {"0.45", "220", "1", "0", 1, "99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amounts::lineAmount(D(c.qty), D(c.price), D(c.unitQty), D(c.discount), c.places), D(c.expected))
            << c.qty << " x " << c.price;
    EXPECT_THROW(amounts::lineAmount(D("999999999999"), D("999999999999"), D("1"), D("0"), 2), DecimalOverflow);
}

TEST(LineAmount, LeadingNumberReadsTypedText) {
    EXPECT_EQ(amounts::leadingNumber("12.5abc"), D("12.5"));
    EXPECT_EQ(amounts::leadingNumber("1.2.3"), D("1.2"));
    EXPECT_EQ(amounts::leadingNumber(""), Decimal());
    EXPECT_EQ(amounts::leadingNumber("."), Decimal());
    EXPECT_EQ(amounts::leadingNumber("-"), Decimal());
    EXPECT_EQ(amounts::leadingNumber("-2"), D("-2"));
    EXPECT_EQ(amounts::leadingNumber("x1"), Decimal());
}

TEST(CounterNumbers, DrawsFromPrefixCounterSuffixAndDateTokens) {
    const QDate march15(2024, 3, 15);
    struct Case {
        const char* templ;
        std::set<QString> taken;
        const char* number;
        const char* message;
    } cases[] = {
        {"INV0000", {}, "INV0000", ""},
        {"INV0000", {"INV0000"}, "INV0001", ""},
        {"INV99", {"INV99"}, "INV100", ""}, // all nines grow by a digit, unlike the back office's rule
        {"Pyymm000", {}, "P2403001", ""},   // tokens count from 1
        {"Pyymm000", {"P2403001"}, "P2403002", ""},
        {"Ryyyymm0", {}, "R2024031", ""},
        {"Ammmyy00", {}, "AMAR2401", ""},
        {"XYYMM01", {}, "XYYMM01", ""}, // capitals are plain letters
        {"A-0001/yy", {}, "A-0001/24", ""},
        {"A-0007/yy", {}, "A-0001/24", ""}, // a token in the suffix restarts the counter as well
        {"A1B0001", {"A1B0001"}, "A1B0002", ""},
        {"", {}, "", "Insufficient Arguments to smart_code()"},
        {"   ", {}, "", "Insufficient Arguments to smart_code()"},
        {"INV", {}, "", "Please correct document format: INV"},
        {"ABCDEFGHIJKLMNOPQR99", {"ABCDEFGHIJKLMNOPQR99"}, "", "Document number overflowed: ABCDEFGHIJKLMNOPQR100"},
    };
    for (const Case& c : cases) {
        auto d = counternumbers::next(c.templ, march15, [&](const QString& n) { return c.taken.count(n) > 0; });
        EXPECT_EQ(d.number, c.number) << c.templ;
        EXPECT_EQ(d.message, c.message) << c.templ;
    }
    EXPECT_EQ(counternumbers::keepAfter("Pyymm000", "P2403002"), "Pyymm002");
    EXPECT_EQ(counternumbers::keepAfter("INV0000", "INV0003"), "INV0003");
    auto p = counternumbers::split("A1B0001");
    EXPECT_EQ(p.prefix, "A1B");
    EXPECT_EQ(p.counter, "0001");
}

// A template that lags behind the stored numbers resumes after the highest of its shape in one read;
// a template ahead of them keeps its place; a stored number of another shape leaves it to the probe.
TEST(CounterNumbers, ResumeAfterTheHighestStoredNumberWithoutProbingEachOne) {
    const QDate march15(2024, 3, 15);
    auto numbers = [](const char* prefix, int from, int to, int width, std::set<QString> out = {}) {
        for (int i = from; i <= to; ++i)
            out.insert(prefix + QString::number(i).rightJustified(width, QLatin1Char('0')));
        return out;
    };
    struct Case {
        const char* templ;
        std::set<QString> stored;
        const char* number;
        int mostProbes;
    } cases[] = {
        {"INV0000", numbers("INV", 0, 4999, 4), "INV5000", 1},    // a crash left the template behind
        {"Pyymm000", numbers("P2403", 1, 800, 3), "P2403801", 1}, // a period's count starts at 1
        {"Pyymm000", numbers("P2402", 1, 800, 3), "P2403001", 1}, // last month's numbers do not count
        {"INV0100", numbers("INV", 0, 50, 4), "INV0100", 1},      // the template is ahead: it holds
        {"INV98", numbers("INV", 98, 99, 2), "INV100", 1},        // all nines: on to the next width
        {"INV98", numbers("INV", 98, 99, 2, {"INV100", "INV101"}), "INV102", 1},
        {"A-0001/yy", {"A-0007/24", "A-0003/24", "A-0009/23"}, "A-0008/24", 1},
        {"INV0000", {"INV0000", "INV0001", "INV00A5"}, "INV0002", 3}, // an odd number: probed past
    };
    for (const Case& c : cases) {
        int probes = 0;
        auto taken = [&](const QString& n) {
            ++probes;
            return c.stored.count(n) > 0;
        };
        auto highest = [&](const QString& low, const QString& high, const QString& suffix) {
            auto it = c.stored.upper_bound(high);
            while (it != c.stored.begin()) {
                --it;
                if (*it < low)
                    break;
                if (it->size() == low.size() && it->endsWith(suffix))
                    return *it;
            }
            return QString();
        };
        auto d = counternumbers::next(c.templ, march15, taken, 20, highest);
        EXPECT_EQ(d.number, c.number) << c.templ;
        EXPECT_LE(probes, c.mostProbes) << c.templ;
    }
}

TEST(Members, ExpireAfterMidnightOfTheExpiryDate) {
    EXPECT_FALSE(members::expired("", QDateTime(QDate(2030, 1, 1), QTime(12, 0))));
    EXPECT_FALSE(members::expired("2026-12-29", QDateTime(QDate(2026, 12, 29), QTime(0, 0, 0))));
    EXPECT_TRUE(members::expired("2026-12-29", QDateTime(QDate(2026, 12, 29), QTime(0, 0, 1))));
    Record m;
    m.set("mb_disc", dec(D("10")));
    m.set("expire_date", QString("2026-12-29"));
    EXPECT_EQ(members::rateOnChoice(m, QDateTime(QDate(2026, 12, 28), QTime(23, 0)), D("5")), D("10"));
    EXPECT_EQ(members::rateOnChoice(m, QDateTime(QDate(2026, 12, 29), QTime(9, 0)), D("5")), D("5"));
}

TEST(CounterSignOn, FirstUserByNameWhosePasswordVerifiesDecides) {
    test::TempShop shop;
    shop.addUser("ZED", "secret", 127, true);
    QString amy = shop.addUser("AMY", "Secret", 127, false); // first by name, not admitted
    shop.addUser("BOB", "abc1", 127, true);
    shop.db().exec("UPDATE pwtran SET f_approve = 1 WHERE item_code = 'B02' AND unicode <> ?", {amy});
    EXPECT_EQ(counterusers::identify(shop.db(), "SECRET").answer, counterusers::Answer::NotAdmitted);
    auto bob = counterusers::identify(shop.db(), "ABC1  ");
    EXPECT_EQ(bob.answer, counterusers::Answer::Ok);
    EXPECT_EQ(bob.code, "BOB");
    EXPECT_EQ(bob.lang, "C");
    EXPECT_TRUE(bob.editInvoicePrice);
    EXPECT_FALSE(bob.editOrderPrice);
    EXPECT_EQ(counterusers::identify(shop.db(), " abc1").answer,
              counterusers::Answer::Incorrect); // leading blanks count
    EXPECT_EQ(counterusers::identify(shop.db(), "").answer, counterusers::Answer::Incorrect);
}

// A text that is one goods' code and another goods' barcode (a file that bypassed the goods screen's
// checks) names the goods of that code, on every screen that takes typed goods; a barcode alone names
// its goods.
TEST(GoodsMatching, ACodeBeforeABarcodeEverywhere) {
    test::TempShop t;
    t.db().exec("INSERT INTO goods (code, barcode, name) VALUES ('000100', '000200', '條碼同編號'), "
                "('000200', '', '編號'), ('000300', '4890008100309', '維他檸檬茶')");
    // (text, the goods the till takes, the order screen's, the office's lines')
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"000200", "000200", "000200", "000200"},
        {"200", "000200", "", ""},            // padded on the till alone
        {" 000200 ", "000200", "", "000200"}, // the order screen takes the text as it stands
        {"4890008100309", "000300", "000300", "000300"},
        {"000100", "000100", "000100", "000100"},
        {"NOSUCH", "", "", ""},
    };
    for (auto [text, till, order, office] : cases) {
        auto code = [](const std::optional<touchmenu::Goods>& g) { return g ? g->code : QString(); };
        EXPECT_EQ(code(touchmenu::goodsForCode(t.db(), text)), till) << text;
        EXPECT_EQ(code(touchmenu::goodsExact(t.db(), text)), order) << text;
        EXPECT_EQ(adjustments::goodsCodeOf(t.db(), text), office) << text;
    }
}
