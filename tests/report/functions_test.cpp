/*
 * Checks the functions that report layouts call: amounts in words, the customer lookup, the
 * once-per-document amount, the sales mark and the opening stock. Many of them both return a value
 * and write to the ReportState they are given, so the tests look at the return value and the state
 * after a call. Running figures carry over from one call to the next, which is why cases that must
 * not affect each other start from a new ReportState. The lookup and stock tests first insert
 * their own rows into a shop database.
 */
#include "report/functions.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

namespace {

// Dereferences the parse result without checking it, so it is meant only for literals that are
// known to be valid numbers.
Decimal dec(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

} // namespace

// The currency is passed with a blank on both sides, and the runs of blanks in the result are part
// of what is compared. 15 gives "FIFTEEN ONLY" with one blank, while 100 gives "ONE HUNDRED  ONLY"
// with two, as nothing follows the hundreds. 0.5 has no whole part and leaves three blanks before
// AND.
TEST(DollarOut, WordsKeepTheirBlanksExactly) {
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1234.56", "SAY HK$  ONE THOUSAND TWO HUNDRED THIRTY FOUR AND FIFTY SIX CENTS ONLY"},
        {"100", "SAY HK$  ONE HUNDRED  ONLY"},
        {"0.5", "SAY HK$   AND FIFTY CENTS ONLY"},
        {"2000000", "SAY HK$  TWO MILLION  ONLY"},
        {"1000000", "SAY HK$  ONE MILLION  ONLY"},
        {"1000500", "SAY HK$  ONE MILLION FIVE HUNDRED  ONLY"},
        {"15", "SAY HK$  FIFTEEN ONLY"},
        {"20", "SAY HK$  TWENTY ONLY"},
        {"21", "SAY HK$  TWENTY ONE ONLY"},
        {"7", "SAY HK$  SEVEN ONLY"},
        {"110", "SAY HK$  ONE HUNDRED TEN ONLY"},
        {"12345.07", "SAY HK$  TWELVE THOUSAND THREE HUNDRED FORTY FIVE AND SEVEN CENTS ONLY"},
        {"999999999.99", "SAY HK$  NINE HUNDRED NINETY NINE MILLION NINE HUNDRED NINETY NINE THOUSAND NINE HUNDRED "
                         "NINETY NINE AND NINETY NINE "
                         "CENTS ONLY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dollarOut(dec(c.amount), QStringLiteral(" HK$ ")).toStdString(), c.words) << c.amount;
}

// Zero and negative amounts give a single blank, not an empty string and not the currency. A
// default-built Decimal counts as zero here.
TEST(DollarOut, NothingForZeroOrLess) {
    EXPECT_EQ(dollarOut(Decimal(), QStringLiteral("HK$")), QStringLiteral(" "));
    EXPECT_EQ(dollarOut(dec("-5"), QStringLiteral("HK$")), QStringLiteral(" "));
}

TEST(MemberLookup, FillsTheValuesAndCountsEveryCall) {
    test::ReportShop shop;
    shop.db().exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS customer (recno INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL "
        "DEFAULT '', contact TEXT NOT NULL DEFAULT '', tel TEXT NOT NULL DEFAULT '', fax TEXT NOT NULL "
        "DEFAULT '')"));
    shop.db().exec(QStringLiteral(
        "INSERT INTO customer (code, contact, tel, fax) VALUES ('C001', '陳大文', '9123 4567', '2345 6789')"));
    ReportState s = shop.state();
    // The blank after the code does not stop the match. The lookup itself returns an empty string;
    // its findings are read from the state.
    EXPECT_EQ(getCustInfo(shop.db(), s, QStringLiteral("C001 ")), QString());
    EXPECT_EQ(s.contact, QStringLiteral("陳大文"));
    EXPECT_EQ(s.custTel, QStringLiteral("9123 4567"));
    EXPECT_EQ(s.custFax, QStringLiteral("2345 6789"));
    // Lower case does not match C001. The miss empties the contact and telephone left by the call
    // before, so one customer's details cannot show up under another, and it still raises totalCo
    // to 2.
    getCustInfo(shop.db(), s, QStringLiteral("c001"));
    EXPECT_EQ(s.contact, QString());
    EXPECT_EQ(s.custTel, QString());
    EXPECT_EQ(s.totalCo, 2);
    EXPECT_EQ(clearTotalCo(s), QString());
    EXPECT_EQ(s.totalCo, 0);
}

TEST(DocumentAmounts, EachDocumentCountsOnceOnItsFirstRowOnly) {
    // Two documents of three lines each (rtn_total3a), then A, A, B, A (rtn_total2): only a change of number
    // from the row before counts.
    struct Case {
        std::vector<std::pair<const char*, const char*>> rows; // refno, amount
        std::vector<const char*> returned;
        const char* total;
    } cases[] = {
        {{{"A", "10.5"}, {"A", "10.5"}, {"A", "10.5"}, {"B", "4"}, {"B", "4"}, {"B", "4"}},
         {"10.5", "0", "0", "4", "0", "0"},
         "14.5"},
        {{{"A", "3"}, {"A", "3"}, {"B", "2"}, {"A", "3"}}, {"3", "0", "2", "3"}, "8"},
    };
    for (const Case& c : cases) {
        ReportState s;
        s.resetRunning();
        // In the second case the rows A 3, A 3, B 2, A 3 return 3, 0, 2, 3 and leave a total of 8.
        // The last A counts again because the row before it was B. The order of the rows therefore
        // decides the total.
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(amountOnce(s, c.rows[i].first, dec(c.rows[i].second)), dec(c.returned[i])) << i;
        EXPECT_EQ(s.total, dec(c.total));
    }
}

// The mark is kept in rtn, and layouts can read the same value under the name g_rtn. The functions
// return an empty string, so calling them from a layout prints nothing.
TEST(SalesMarks, SetArapClearsTheMarkAndSetArap1SetsIt) {
    ReportState s;
    EXPECT_EQ(setArap1(s), "");
    EXPECT_EQ(s.rtn, "999");
    EXPECT_EQ(s.value("g_rtn")->toString(), "999");
    EXPECT_EQ(setArap(s), "");
    EXPECT_EQ(s.rtn, "");
    EXPECT_EQ(stm(), "");
}

TEST(OpeningStock, MovementsBeforeTheFirstDayAtTheShopOrEveryShop) {
    test::TempShop shop;
    shop.db().exec("INSERT INTO g_history (prod_code, date, qty, inoutflag, shop) VALUES "
                   "('000101', '2026-12-01', 10000000, 'I', 'MAIN'), ('000101', '2026-12-02', 3000000, 'O', 'MAIN'), "
                   "('000101', '2026-12-03', 5000000, 'I', 'TST'), ('000101', '2026-12-10', 7000000, 'I', 'MAIN'), "
                   "('000102', '2026-12-01', 9000000, 'I', 'MAIN')");
    struct Case {
        const char* shop;
        QDate from;
        const char* stock;
    } cases[] = {
        {"ALL", QDate(2026, 12, 10), "12"}, // the movement on the first day itself does not count
        {"MAIN", QDate(2026, 12, 10), "7"}, {"TST", QDate(2026, 12, 10), "5"},
        {"ALL", QDate(2026, 12, 1), "0"},   {"ALL", QDate(2026, 12, 11), "19"},
    };
    for (const Case& c : cases) {
        ReportState s;
        s.printshop = c.shop;
        s.datefrom = c.from;
        EXPECT_EQ(rtnStock(shop.db(), s, "000101"), dec(c.stock)) << c.shop << " " << c.from.toString().toStdString();
        EXPECT_EQ(s.stock, dec(c.stock));
    }
    ReportState s;
    s.printshop = "ALL";
    s.datefrom = QDate(2026, 12, 31);
    // A product without movements has a stock of zero, even with a first day later than every row.
    EXPECT_EQ(rtnStock(shop.db(), s, "000999"), Decimal());
}
