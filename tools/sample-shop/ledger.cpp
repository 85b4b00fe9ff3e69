/*
 * Fills the sample's ledger with a chart of accounts, the twelve periods of today's year and seven
 * double entries for each month so far, then has the profit calculated. Accounts and periods are
 * committed first, because the postings name accounts by code and are handed the list of periods.
 */
#include "rules/ledger.h"
#include "sample.h"

namespace orl::sample {

void addLedger(Database& db, const Options& o) {
    // Openings must balance: the accounts with dc 1 open at 50000 + 200000 + 80000 = 330000, those
    // with dc 2 at 60000 + 270000 = 330000. Header rows carry no opening.
    struct Acct {
        const char *code, *name, *up;
        int level;
        bool header;
        const char *group, *dc;
        int opening;
    } chart[] = {
        {"1", "資產", "", 1, true, "B03", "1", 0},
        {"1100", "現金", "1", 2, false, "B03", "1", 50000},
        {"1200", "銀行存款", "1", 2, false, "B03", "1", 200000},
        {"1300", "存貨", "1", 2, false, "B03", "1", 80000},
        {"2", "負債", "", 1, true, "B04", "2", 0},
        {"2100", "應付帳款", "2", 2, false, "B04", "2", 60000},
        {"3", "資本", "", 1, true, "B06", "2", 0},
        {"3100", "股本", "3", 2, false, "B06", "2", 270000},
        {"3900", "本年利潤", "3", 2, false, "B99", "2", 0},
        {"4", "收入", "", 1, true, "P01", "2", 0},
        {"4100", "銷售收入", "4", 2, false, "P01", "2", 0},
        {"5", "成本", "", 1, true, "P03", "1", 0},
        {"5100", "銷售成本", "5", 2, false, "P03", "1", 0},
        {"6", "費用", "", 1, true, "P04", "1", 0},
        {"6100", "租金", "6", 2, false, "P04", "1", 0},
        {"6200", "薪金", "6", 2, false, "P04", "1", 0},
    };
    const int year = o.today.year();
    QString periods;
    {
        Transaction tx(db);
        for (const Acct& a : chart)
            db.exec("INSERT INTO ac_cht (code, name, ac_uplevel, ac_level, ac_type, acgroup_code, dc, opening) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {a.code, a.name, a.up, a.level, a.header ? 1 : 0, a.group, a.dc,
                     qlonglong(Decimal::fromInt(a.opening).millionths())});
        for (int m = 1; m <= 12; ++m) {
            const QDate first(year, m, 1);
            // The months are joined without a separator, six digits each, 72 characters for the
            // year.
            periods += first.toString("yyyyMM");
            // The last day is one day before the next month's first, which gets February right in
            // leap years too.
            db.exec("INSERT INTO period (period_code, date_from, date_to, \"desc\") VALUES (?, ?, ?, ?)",
                    {m, first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate),
                     QString("%1年%2月").arg(year).arg(m)});
        }
        tx.commit();
    }
    // Each month up to this one: sales, their cost, purchases on account, rent and wages, every posting a
    // debit and a credit of one amount, so that the trial balance balances.
    int n = 0;
    for (int m = 1; m <= o.today.month(); ++m) {
        // Day 28 exists in every month; in the current month an earlier today is used, so nothing
        // is dated ahead.
        const QDate day(year, m, std::min(28, m == o.today.month() ? o.today.day() : 28));
        const int sales = 170000 + o.random->bounded(40000);
        const int cost = sales * 45 / 100;
        // With sales of 200000 the cost is 90000: cash gains 200000 - 140000 - 45000 = 15000, the
        // bank 140000 - 30000 - 90000 = 20000, and stock and payables 5000 each.
        const struct {
            const char *dr, *cr, *desc;
            int amount;
        } entries[] = {
            {"1100", "4100", "本月營業收入", sales}, {"1200", "1100", "存入銀行", sales * 70 / 100},
            {"5100", "1300", "本月銷售成本", cost},  {"1300", "2100", "本月購貨", cost + 5000},
            {"6100", "1200", "本月租金", 30000},     {"6200", "1100", "本月薪金", 45000},
            {"2100", "1200", "支付供應商", cost},
        };
        for (const auto& e : entries) {
            // The number runs on through the year, so February's first entry is 0008. Both halves
            // of an entry share the key.
            const QString key = QString("GL%1%2").arg(year).arg(++n, 4, 10, QChar('0'));
            const Decimal amt = Decimal::fromInt(e.amount);
            ledger::post(db, periods, {e.dr, amt, Decimal(), key, key, day, e.desc, "", ""});
            ledger::post(db, periods, {e.cr, Decimal(), amt, key, key, day, e.desc, "", ""});
        }
    }
    // Runs last, once all the months are posted.
    ledger::calculateProfit(db);
}

} // namespace orl::sample
