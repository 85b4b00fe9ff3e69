/*
 * Keeps the account totals of the chart in step with document postings and works out report
 * figures from them. post adds amounts to an account and its parents and logs each level in
 * history; reverse replays that log with opposite signs. The report functions work on Account
 * values loaded by fromRow, whose period arrays count from 0 while periods count from 1.
 * calculateProfit derives each period's profit from the detail accounts and stores it in the
 * chart.
 */
#include "rules/ledger.h"

#include <QSet>

namespace orl::ledger {
namespace {

// Amounts are stored as whole millionths, so 1.5 is 1500000.
Decimal dec(const QVariant& v) {
    return Decimal::fromMillionths(v.toLongLong());
}

// Callers bind the debit first and the credit second. For n = 3 this adds to dperiod3 and
// cperiod3; n has to be from 1 to 24, as periodOf returns it.
QString periodColumns(int n) {
    return QStringLiteral("dperiod%1 = dperiod%1 + ?, cperiod%1 = cperiod%1 + ?").arg(n);
}

// The longest chain of accounts a posting climbs; a longer one is a loop in the chart.
constexpr int MaxLevels = 64;

} // namespace

// With the text "202401202402202403", a day in March 2024 matches the third code and gives 3. An
// incomplete code at the end is not looked at, and an invalid date matches nothing and so gives 1.
int periodOf(const QString& periods, const QDate& date) {
    const QString code = date.toString(QStringLiteral("yyyyMM"));
    for (int n = 1; n <= Periods && (n - 1) * 6 + 6 <= periods.size(); ++n)
        if (periods.mid((n - 1) * 6, 6) == code)
            return n;
    return 1;
}

// Climbs from the posted account to the top of the chart. If 1110 lies under 1100 and that under
// 1000, the result is one ac_detail row, three history rows and three updated accounts. Notices do
// not undo anything: what was written before the climb stopped is committed.
std::vector<Notice> post(Database& db, const QString& periods, const Posting& p) {
    std::vector<Notice> notices;
    const int n = periodOf(periods, p.date);
    const QString date = p.date.toString(Qt::ISODate);
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO ac_detail (code, ref_no, unicode, date, \"desc\", dr, cr, prj_code, dept) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.account, p.ref, p.unicode, date, p.desc, qlonglong(p.dr.millionths()), qlonglong(p.cr.millionths()),
             p.prj, p.dept});
    QString account = p.account;
    QSet<QString> climbed;
    for (int level = 0;; ++level) {
        // Checked before anything is written for the level, so accounts naming each other as
        // parent get the amount once each. Without a circle, 64 levels are posted and a 65th ends
        // the climb.
        if (climbed.contains(account) || level >= MaxLevels) {
            notices.push_back({QStringLiteral("errmsg.ac_loop"), account});
            break;
        }
        climbed.insert(account);
        // Logged before the chart is looked up, so a missing account also leaves a history row,
        // and reverse will come upon it.
        db.exec(QStringLiteral("INSERT INTO history (code, ac_code, dr, cr, date) VALUES (?, ?, ?, ?, ?)"),
                {p.unicode, account, qlonglong(p.dr.millionths()), qlonglong(p.cr.millionths()), date});
        const Record row = db.queryOne(QStringLiteral("SELECT ac_uplevel FROM ac_cht WHERE code = ?"), {account});
        if (row.empty()) {
            notices.push_back({QStringLiteral("errmsg.post_error"), account});
            break;
        }
        db.exec(QStringLiteral("UPDATE ac_cht SET %1 WHERE code = ?").arg(periodColumns(n)),
                {qlonglong(p.dr.millionths()), qlonglong(p.cr.millionths()), account});
        const QString up = row.value(QStringLiteral("ac_uplevel")).toString().trimmed();
        if (up.isEmpty())
            break;
        account = up;
    }
    tx.commit();
    return notices;
}

// Follows the history rows rather than the present chart, so the accounts originally posted to are
// corrected even if their parents have changed since. The periods text must place the dates as it
// did at posting. A second call for the same key finds no rows and changes nothing.
std::vector<Notice> reverse(Database& db, const QString& periods, const QString& unicode) {
    std::vector<Notice> notices;
    const QString key = unicode.trimmed();
    Transaction tx(db);
    const auto rows = db.query(
        QStringLiteral("SELECT recno, ac_code, dr, cr, date FROM history WHERE code = ? ORDER BY recno"), {key});
    for (const Record& r : rows) {
        const QString account = r.value(QStringLiteral("ac_code")).toString();
        const int n = periodOf(periods, QDate::fromString(r.value(QStringLiteral("date")).toString(), Qt::ISODate));
        db.exec(QStringLiteral("DELETE FROM history WHERE recno = ?"), {r.value(QStringLiteral("recno"))});
        // Negated amounts go through the same in-place addition as in post: a debit of 100 is
        // taken back by adding -100.
        const int changed = db.exec(
            QStringLiteral("UPDATE ac_cht SET %1 WHERE code = ?").arg(periodColumns(n)),
            {-r.value(QStringLiteral("dr")).toLongLong(), -r.value(QStringLiteral("cr")).toLongLong(), account});
        // An account no longer in the chart is reported, but its log row is gone all the same and
        // the other rows are still taken back.
        if (changed == 0)
            notices.push_back({QStringLiteral("errmsg.post_error"), account});
    }
    db.exec(QStringLiteral("DELETE FROM ac_detail WHERE unicode = ?"), {key});
    tx.commit();
    return notices;
}

Account Account::fromRow(const Record& row) {
    Account a;
    a.code = row.value(QStringLiteral("code")).toString();
    a.name = row.value(QStringLiteral("name")).toString();
    // Trimmed because the group is compared with exact codes below.
    a.group = row.value(QStringLiteral("acgroup_code")).toString().trimmed();
    a.dc = row.value(QStringLiteral("dc")).toString();
    a.header = row.value(QStringLiteral("ac_type")).toLongLong() != 0;
    a.level = int(row.value(QStringLiteral("ac_level")).toLongLong());
    a.opening = dec(row.value(QStringLiteral("opening"))) + dec(row.value(QStringLiteral("adjustment")));
    for (int i = 0; i < Periods; ++i) {
        a.d[i] = dec(row.value(QStringLiteral("dperiod%1").arg(i + 1)));
        a.c[i] = dec(row.value(QStringLiteral("cperiod%1").arg(i + 1)));
    }
    return a;
}

// Debits and credits stay gross instead of being netted. For a debit-natured account with opening
// 100 and, in period 1, debit 30 and credit 10, period 2 shows a prior debit of 130 and a prior
// credit of 10.
Decimal trialBalance(const Account& a, int n, int column) {
    n = std::clamp(n, 1, Periods);
    if (a.group == QLatin1String("B99")) {
        // An opening of zero or more stands on the credit side; -50 shows as 50 in columns 1 and
        // 5.
        const bool credit = a.opening >= Decimal();
        const Decimal o = credit ? a.opening : -a.opening;
        switch (column) {
        case 1:
        case 5:
            return credit ? Decimal() : o;
        case 2:
        case 6:
            return credit ? o : Decimal();
        default:
            return {};
        }
    }
    Decimal d, c;
    // The prior columns stop before period n, so for period 1 they hold the opening alone.
    const int upto = column <= 2 ? n - 1 : n;
    if (column == 3)
        return a.d[n - 1];
    if (column == 4)
        return a.c[n - 1];
    for (int i = 0; i < upto; ++i)
        d += a.d[i], c += a.c[i];
    if (a.debitNatured())
        d += a.opening;
    else
        c += a.opening;
    return column % 2 == 1 ? d : c;
}

// Figures are positive on the account's natural side. A credit-natured account with opening 500
// and, in period 1, credit 200 and debit 50 gives 500 prior, 150 current and 650 cumulative for
// that period.
std::optional<Decimal> net(const Account& a, int n, int column, int level) {
    // No value is different from zero here: the caller can tell a header to leave out from one
    // without amounts.
    if (a.header && a.level != level)
        return std::nullopt;
    n = std::clamp(n, 1, Periods);
    auto movement = [&](int i) { return a.debitNatured() ? a.d[i] - a.c[i] : a.c[i] - a.d[i]; };
    if (column == 2)
        return movement(n - 1);
    Decimal sum = a.opening;
    const int upto = column == 1 ? n - 1 : n;
    for (int i = 0; i < upto; ++i)
        sum += movement(i);
    return sum;
}

// Joins the column's prefix to the group's stem: P03 in column 2 gives "r_ctor". Some groups share
// a stem, as B01 and B02 do, so their figures add up in one place.
QString accumulator(const QString& group, int column, bool balanceSheet) {
    static const char* const column1[] = {"r_p", "r_c", "r_n"};
    // Has to come before the array is indexed with column - 1.
    if (column < 1 || column > 3)
        return {};
    const QString g = group.trimmed();
    QString stem;
    if (!balanceSheet) {
        if (g == QLatin1String("P01"))
            stem = QStringLiteral("tr");
        else if (g == QLatin1String("P02"))
            stem = QStringLiteral("tc");
        else if (g == QLatin1String("P03"))
            stem = QStringLiteral("tor");
        else if (g == QLatin1String("P04"))
            stem = QStringLiteral("te");
        else if (g == QLatin1String("P05"))
            stem = QStringLiteral("toe");
    } else {
        if (g == QLatin1String("B01") || g == QLatin1String("B02"))
            stem = QStringLiteral("tfa");
        else if (g == QLatin1String("B03"))
            stem = QStringLiteral("tca");
        else if (g == QLatin1String("B04") || g == QLatin1String("B05"))
            stem = QStringLiteral("tcl");
        else if (g == QLatin1String("B06") || g == QLatin1String("B99"))
            stem = QStringLiteral("tsc");
    }
    return stem.isEmpty() ? QString() : QLatin1String(column1[column - 1]) + stem;
}

// Goes prefix by prefix, so the names of column 1 come first. The stems listed by the two callers
// must agree with those in accumulator.
static QStringList names(const QStringList& stems) {
    QStringList out;
    for (const char* p : {"r_p", "r_c", "r_n"})
        for (const QString& s : stems)
            out << QLatin1String(p) + s;
    return out;
}

const QStringList& profitAccumulators() {
    static const QStringList n = names({"tr", "tc", "tor", "te", "toe"});
    return n;
}

const QStringList& balanceAccumulators() {
    static const QStringList n = names({"tfa", "tca", "tcl", "tsc"});
    return n;
}

// Goes through the periods in rising order because each one builds on the profits of those before
// it. The amounts are set, not added, so running it again does not count a profit twice.
std::vector<Notice> calculateProfit(Database& db) {
    std::vector<Notice> notices;
    Transaction tx(db);
    std::vector<Account> accounts;
    // Detail accounts only: post has added the same amounts to the headers above them, which would
    // count them again.
    for (const Record& r : db.query(QStringLiteral("SELECT * FROM ac_cht WHERE ac_type = 0 ORDER BY code, recno")))
        accounts.push_back(Account::fromRow(r));
    Account* profit = nullptr;
    for (Account& a : accounts)
        if (a.group == QLatin1String("B99")) {
            // Points into the vector, so accounts must not grow from here on.
            profit = &a;
            break;
        }
    bool tbFailed = false, bsFailed = false;
    for (int n = 1; n <= Periods; ++n) {
        Decimal debits, credits, income, incomeBefore, charges, chargesBefore, assets, liabilities, capital;
        for (const Account& a : accounts) {
            // Stored profits stay out of the sums, or an earlier run would feed into this one.
            if (a.group == QLatin1String("B99"))
                continue;
            Decimal cumD, cumC, cumDBefore, cumCBefore;
            for (int i = 0; i < n; ++i) {
                cumD += a.d[i], cumC += a.c[i];
                if (i < n - 1)
                    cumDBefore += a.d[i], cumCBefore += a.c[i];
            }
            debits += a.d[n - 1];
            credits += a.c[n - 1];
            const QString& g = a.group;
            if (g == QLatin1String("P01") || g == QLatin1String("P02")) {
                income += a.opening + cumC - cumD;
                incomeBefore += a.opening + cumCBefore - cumDBefore;
            } else if (g == QLatin1String("P03") || g == QLatin1String("P04") || g == QLatin1String("P05")) {
                charges += a.opening + cumD - cumC;
                chargesBefore += a.opening + cumDBefore - cumCBefore;
            } else if (g == QLatin1String("B01") || g == QLatin1String("B02") || g == QLatin1String("B03")) {
                assets += a.opening + cumD - cumC;
            } else if (g == QLatin1String("B04") || g == QLatin1String("B05")) {
                liabilities += a.opening + cumC - cumD;
            } else if (g == QLatin1String("B06")) {
                capital += a.opening + cumC - cumD;
            }
        }
        if (debits != credits)
            tbFailed = true;
        // Openings are in both halves and cancel out, leaving the movement of period n. With
        // income 1000 then 400 and charges 600 then 100, period 2 gives (1400 - 700) - (1000 -
        // 600) = 300.
        const Decimal result = (income - charges) - (incomeBefore - chargesBefore);
        Decimal prior;
        if (profit) {
            prior = profit->opening;
            // These entries were replaced by the earlier passes of this loop, so prior rests on
            // fresh profits.
            for (int i = 0; i < n - 1; ++i)
                prior += profit->c[i] - profit->d[i];
        }
        if (assets != liabilities + capital + prior + result)
            bsFailed = true;
        // Without a profit account both balance checks still run, but nothing is stored.
        if (!profit)
            continue;
        // A loss is stored as a positive debit; a result of zero clears both sides.
        const bool gain = result >= Decimal();
        profit->c[n - 1] = gain ? result : Decimal();
        profit->d[n - 1] = gain ? Decimal() : -result;
        db.exec(QStringLiteral("UPDATE ac_cht SET dperiod%1 = ?, cperiod%1 = ? WHERE code = ?").arg(n),
                {qlonglong(profit->d[n - 1].millionths()), qlonglong(profit->c[n - 1].millionths()), profit->code});
    }
    tx.commit();
    if (tbFailed)
        notices.push_back({QStringLiteral("errmsg.tb_not_balance"), {}});
    if (bsFailed)
        notices.push_back({QStringLiteral("errmsg.bs_not_balance"), {}});
    return notices;
}

std::vector<Period> periods(Database& db) {
    std::vector<Period> out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT period_code, date_from, date_to, \"desc\" FROM period ORDER BY recno")))
        out.push_back({int(r.value(QStringLiteral("period_code")).toLongLong()),
                       QDate::fromString(r.value(QStringLiteral("date_from")).toString(), Qt::ISODate),
                       QDate::fromString(r.value(QStringLiteral("date_to")).toString(), Qt::ISODate),
                       r.value(QStringLiteral("desc")).toString()});
    return out;
}

// Takes the first end date not yet past, so the list should run in date order. With ends on 31
// January, 29 February and 31 March, 10 February gives index 1. An unreadable end date is passed
// over.
int defaultPeriod(const std::vector<Period>& list, const QDate& today) {
    for (int i = 0; i < int(list.size()) && i < Periods; ++i)
        if (list[i].to.isValid() && list[i].to >= today)
            return i;
    return 0;
}

} // namespace orl::ledger
