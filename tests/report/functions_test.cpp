#include "report/functions.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

namespace {

Decimal dec(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

} // namespace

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
    EXPECT_EQ(getCustInfo(shop.db(), s, QStringLiteral("C001 ")), QString());
    EXPECT_EQ(s.contact, QStringLiteral("陳大文"));
    EXPECT_EQ(s.custTel, QStringLiteral("9123 4567"));
    EXPECT_EQ(s.custFax, QStringLiteral("2345 6789"));
    getCustInfo(shop.db(), s, QStringLiteral("c001"));
    EXPECT_EQ(s.contact, QString());
    EXPECT_EQ(s.custTel, QString());
    EXPECT_EQ(s.totalCo, 2);
    EXPECT_EQ(clearTotalCo(s), QString());
    EXPECT_EQ(s.totalCo, 0);
}
