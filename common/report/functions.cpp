#include "report/functions.h"

#include "base/text.h"

#include <array>

namespace orl::report {

namespace {

const std::array<const char*, 20> small = {
    "",    "ONE",    "TWO",    "THREE",    "FOUR",     "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
    "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const std::array<const char*, 10> tens = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                          "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

// The last two digits of a group: "FIFTEEN", "TWENTY", "TWENTY ONE"; nothing for 0.
QString twoDigits(int t) {
    if (t == 0)
        return {};
    if (t % 10 == 0 && t >= 20)
        return QString::fromLatin1(tens[t / 10]);
    if (t < 20)
        return QString::fromLatin1(small[t]);
    return QString::fromLatin1(tens[t / 10]) + ' ' + QString::fromLatin1(small[t % 10]);
}

// One group of three digits, with the blanks the words carry.
QString group(int g) {
    QString w;
    if (g > 99)
        w += QString::fromLatin1(small[g / 100]) + QStringLiteral(" HUNDRED ");
    w += twoDigits(g % 100);
    return w;
}

// Any whole number by groups; only reached for the millions of amounts too wide for nine digits.
QString whole(qint64 n) {
    QString w;
    const qint64 millions = n / 1'000'000, thousands = n / 1000 % 1000, units = n % 1000;
    if (millions > 999)
        w += whole(millions);
    else
        w += group(int(millions));
    if (millions != 0)
        w += QStringLiteral(" MILLION ");
    w += group(int(thousands));
    if (thousands != 0)
        w += QStringLiteral(" THOUSAND ");
    w += group(int(units));
    return w;
}

} // namespace

QString dollarOut(Decimal amount, const QString& currency) {
    if (amount <= Decimal())
        return QStringLiteral(" ");
    const qint64 cents = amount.rounded(2).millionths() / 10'000;
    QString words = QStringLiteral(" ") + whole(cents / 100);
    const int c = int(cents % 100);
    if (c != 0) {
        words += QStringLiteral(" AND ");
        words += twoDigits(c);
        words += QStringLiteral(" CENTS");
    }
    return QStringLiteral("SAY ") + currency.trimmed() + ' ' + words + QStringLiteral(" ONLY");
}

QString getCustInfo(Database& db, ReportState& state, const QString& code) {
    Record r =
        db.queryOne(QStringLiteral("SELECT contact, tel, fax FROM customer WHERE code = ? ORDER BY recno LIMIT 1"),
                    {text::rtrim(code)});
    state.contact = r.text(QStringLiteral("contact"));
    state.custTel = r.text(QStringLiteral("tel"));
    state.custFax = r.text(QStringLiteral("fax"));
    state.totalCo += 1;
    return {};
}

QString clearTotalCo(ReportState& state) {
    state.totalCo = 0;
    return {};
}

} // namespace orl::report
