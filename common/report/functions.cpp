/*
 * Spells amounts in words and fills the running values of a report: contact details, totals,
 * amounts open before a date, and stock. The word builders nest: dollarOut calls whole for the
 * dollars and twoDigits for the cents, and whole calls group for three digits at a time. Functions
 * that take a ReportState leave their results there, so the order of calls matters: once stm1 or
 * stm2 has put its marker in refno, amountOnce counts the next document even if it was the last
 * one counted.
 */
#include "report/functions.h"

#include "base/dates.h"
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
    // t must lie from 0 to 99. Round tens return here so that no blank trails them; 10 fails t >=
    // 20 and is found in small.
    if (t % 10 == 0 && t >= 20)
        return QString::fromLatin1(tens[t / 10]);
    if (t < 20)
        return QString::fromLatin1(small[t]);
    return QString::fromLatin1(tens[t / 10]) + ' ' + QString::fromLatin1(small[t % 10]);
}

// One group of three digits, with the blanks the words carry.
QString group(int g) {
    QString w;
    // g must lie from 0 to 999, or small is read past its end. For 250, g / 100 picks TWO and g %
    // 100 leaves 50 for twoDigits.
    if (g > 99)
        w += QString::fromLatin1(small[g / 100]) + QStringLiteral(" HUNDRED ");
    w += twoDigits(g % 100);
    return w;
}

// Any whole number by groups; only reached for the millions of amounts too wide for nine digits.
QString whole(qint64 n) {
    QString w;
    const qint64 millions = n / 1'000'000, thousands = n / 1000 % 1000, units = n % 1000;
    // More than 999 millions would not fit group, so whole spells their number itself:
    // 1,234,000,000 gives ONE THOUSAND TWO HUNDRED THIRTY FOUR MILLION.
    if (millions > 999)
        w += whole(millions);
    else
        w += group(int(millions));
    // A scale word is added only for a group that is not 0: 5,000,020 reads FIVE MILLION TWENTY,
    // without THOUSAND.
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
    // Rounding comes before the split so that a carry reaches the dollars: 9.996 becomes 10.00,
    // which is 1000 cents, so 10 dollars and no cents.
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
    // When several rows have the code, the one with the lowest recno is taken.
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

QString setArap(ReportState& state) {
    state.rtn.clear();
    return {};
}

QString setArap1(ReportState& state) {
    state.rtn = QStringLiteral("999");
    return {};
}

Decimal amountOnce(ReportState& state, const QString& refno, Decimal amount) {
    // Rows A1, A1, A2 with amounts 100, 100, 50 return 100, 0, 50 and raise the total by 150.
    if (refno == state.refno)
        return Decimal();
    state.refno = refno;
    state.total += amount;
    return amount;
}

namespace {

// The open amounts of one party's documents dated before the period.
Decimal openBefore(Database& db, const ReportState& state, const QString& sql, const QString& party) {
    // The sum is read as a whole number of millionths; coalesce makes it 0 when no invoice
    // matches.
    return Decimal::fromMillionths(
        db.scalar(sql, {text::rtrim(party).trimmed(), dates::toStored(state.datefrom)}).toLongLong());
}

} // namespace

QString stm2(Database& db, ReportState& state, const QString& vendor) {
    state.refno = QStringLiteral("XYZ");
    state.bf = openBefore(
        db, state,
        QStringLiteral("SELECT coalesce(sum(rate_out), 0) FROM ap_invoice WHERE vend_code = ? AND inv_date < ?"),
        vendor);
    return {};
}

QString stm1(Database& db, ReportState& state, const QString& member) {
    state.refno = QStringLiteral("XYZ");
    state.bf = openBefore(
        db, state,
        QStringLiteral("SELECT coalesce(sum(rate_out), 0) FROM ar_invoice WHERE cust_code = ? AND inv_date < ?"),
        member);
    return {};
}

QString stm() {
    return {};
}

Decimal rtnStock(Database& db, ReportState& state, const QString& goods) {
    const QString shop = state.printshop.trimmed();
    const qint64 before = db.scalar(QStringLiteral("SELECT coalesce(sum(CASE inoutflag WHEN 'I' THEN qty WHEN 'O' "
                                                   "THEN -qty ELSE 0 END), 0) FROM g_history "
                                                   "WHERE prod_code = ? AND date < ? AND (? = 'ALL' OR shop = ?)"),
                                    {text::rtrim(goods), dates::toStored(state.datefrom), shop, shop})
                              .toLongLong();
    state.stock = Decimal::fromMillionths(before);
    return state.stock;
}

} // namespace orl::report
