/*
 * Builds a small ledger whose figures can be worked out by hand and checks the trial balance,
 * profit and loss, balance sheet and ledger layouts against it, along with the functions that
 * supply their sums. The accounts and periods must exist before anything is posted, and the
 * profits are calculated after the last posting. One test picks its period on the print screen;
 * the other fills in a report state directly and changes its dates between calls, so the order of
 * its steps matters.
 */
#include "forms/maintenance/trial_bal.h"
#include "report/functions.h"
#include "report_rows.h"
#include "rules/ledger.h"

#include <QTableWidget>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

Decimal dec(int v) {
    return Decimal::fromInt(v);
}

// A small chart with openings that balance, the year's twelve periods, and in March and April postings
// of a debit and a credit each: sales 1,000 and 1,500, rent 400 twice.
void addLedger(Database& db) {
    // The dc column gives an account's nature, 1 for debit and 2 for credit. Headers are stored
    // with type 1 and level 1, the other accounts with type 0 and level 2. The openings are 5,000
    // on each side.
    const struct {
        const char *code, *up, *group, *dc;
        bool header;
        int opening;
    } chart[] = {
        {"1", "", "B03", "1", true, 0},      {"1100", "1", "B03", "1", false, 5000},
        {"3", "", "B06", "2", true, 0},      {"3100", "3", "B06", "2", false, 5000},
        {"3900", "3", "B99", "2", false, 0}, {"4100", "", "P01", "2", false, 0},
        {"6100", "", "P04", "1", false, 0},
    };
    for (const auto& a : chart)
        db.exec("INSERT INTO ac_cht (code, name, ac_uplevel, acgroup_code, dc, ac_type, ac_level, opening) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {a.code, QString("科目%1").arg(a.code), a.up, a.group, a.dc, a.header ? 1 : 0, a.header ? 1 : 2,
                 qlonglong(dec(a.opening).millionths())});
    // Grows to one string of twelve six-character months, 202601 to 202612, in period order, and
    // is handed to every posting.
    QString periods;
    for (int m = 1; m <= 12; ++m) {
        const QDate first(2026, m, 1);
        periods += first.toString("yyyyMM");
        // The last day is found by going to the next month's first day and back one, which suits
        // any month length: period 2 ends on 2026-02-28.
        db.exec("INSERT INTO period (period_code, date_from, date_to) VALUES (?, ?, ?)",
                {m, first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate)});
    }
    // Posts the same amount twice, to the debit of one account and the credit of the other, so the
    // books stay balanced after every entry.
    auto entry = [&](const char* dr, const char* cr, int amount, int month) {
        ledger::post(db, periods, {dr, dec(amount), Decimal(), "J", "K", QDate(2026, month, 10), "entry", "", ""});
        ledger::post(db, periods, {cr, Decimal(), dec(amount), "J", "K", QDate(2026, month, 10), "entry", "", ""});
    };
    entry("1100", "4100", 1000, 3);
    entry("6100", "1100", 400, 3);
    entry("1100", "4100", 1500, 4);
    entry("6100", "1100", 400, 4);
    // Needs all the postings in place: March yields 1,000 - 400 = 600 and April 1,500 - 400 =
    // 1,100.
    ledger::calculateProfit(db);
}

} // namespace

TEST(TrialBalance, ThePeriodChosenOnTheScreenAndATotalThatBalances) {
    Office o;
    o.signOn();
    addLedger(o.shop.db());
    auto* f = o.open<office::TrialBalancePrint>("p_trial_bal");
    // 29 December: the twelfth period has not ended yet.
    EXPECT_EQ(f->periodList()->rowCount(), 12);
    EXPECT_EQ(f->periodList()->currentRow(), 11);
    // Rows count from 0 and periods from 1, so row 3 is period 4. The state follows the selection,
    // with no button pressed.
    f->periodList()->setCurrentCell(3, 0); // April
    EXPECT_EQ(f->state().periodno, 4);
    EXPECT_EQ(f->state().printfrom, "2026.04.01");
    EXPECT_EQ(f->state().printto, "2026.04.30");
    EXPECT_EQ(f->layoutRun(), "TRIAL_BAL_C");
    const Printed p = printed(*f);
    ASSERT_EQ(p.rows.size(), 5u); // the detail accounts
    // Cash: opening 5,000 + 1,000 - 400 before April; 1,500 and 400 in April.
    EXPECT_EQ(p.rows[0],
              (QStringList{"1100", "科目1100", "6,000.00", "400.00", "1,500.00", "400.00", "7,500.00", "800.00"}));
    // The profit account shows its opening alone, whatever the profits written into it.
    EXPECT_EQ(p.rows[2].mid(2), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    // Debit and credit totals stand in pairs: closing, brought forward, and the period's own. At
    // the close both sides come to 8,300, with 7,500 + 800 against 800 + 5,000 + 2,500.
    EXPECT_EQ(p.grand[6], p.grand[7]);
    EXPECT_EQ(p.grand[2], p.grand[3]);
    EXPECT_EQ(p.grand[4], p.grand[5]);
    delete f;
}

TEST(TrialBalance, ProfitAndLossAndBalanceSheetFigures) {
    Office o;
    o.signOn();
    addLedger(o.shop.db());
    report::ReportState st = report::ReportState::forStation(o.shop.station());
    st.periodno = 4;
    const Printed pl = printed(o.shop.db(), st, "AC_PL_C");
    ASSERT_EQ(pl.rows.size(), 2u);
    // The columns are the months before, the chosen period and the two together.
    EXPECT_EQ(pl.rows[0], (QStringList{"4100", "科目4100", "1,000.00", "1,500.00", "2,500.00"}));
    EXPECT_EQ(pl.rows[1], (QStringList{"6100", "科目6100", "400.00", "400.00", "800.00"}));
    const Printed bs = printed(o.shop.db(), st, "AC_BS_C");
    ASSERT_EQ(bs.rows.size(), 3u);
    // Cash 5,000 + 2,500 - 800 = 6,700 = capital 5,000 + profits 600 and 1,100.
    EXPECT_EQ(bs.rows[0][4], "6,700.00");
    // Unlike the trial balance, the balance sheet does show the calculated profits on this
    // account.
    EXPECT_EQ(bs.rows[2], (QStringList{"3900", "科目3900", "600.00", "1,100.00", "1,700.00"}));

    // The sums the layouts' summary lines read, by group and column.
    Record revenue = o.shop.db().queryOne("SELECT * FROM ac_cht WHERE code = '4100'");
    // The sums run on from call to call, so they are cleared first. Each call then adds April's
    // 1,500, and two make 3,000.
    report::clearData(st, false);
    report::rtnPl(st, revenue, 2, false);
    report::rtnPl(st, revenue, 2, false);
    EXPECT_EQ(st.value("r_ctr")->value<Decimal>(), dec(3000));
    // Hands back a single blank, not an empty text, besides setting the sums to zero.
    EXPECT_EQ(report::clearData(st, false), " ");
    EXPECT_EQ(st.value("r_ctr")->value<Decimal>(), Decimal());
    EXPECT_EQ(report::rtnAcname(o.shop.db(), "4100"), "科目4100");
    EXPECT_EQ(report::rtnAcname(o.shop.db(), "none"), "");
    st.datefrom = QDate(2026, 4, 1);
    // The balance before the from-date: 5,000 + 1,000 - 400. It is also left in the state's bl.
    EXPECT_EQ(report::rtnAcBl(o.shop.db(), st, "1100", "1"), dec(5600));
    EXPECT_EQ(st.bl, dec(5600));
    // Only the movements change sign, not the opening: 5,000 - 1,000 + 400 = 4,400.
    EXPECT_EQ(report::rtnAcBl(o.shop.db(), st, "1100", "2"), dec(4400)); // the nature given decides the sign
    st.datefrom = QDate(2026, 3, 1);
    st.dateto = QDate(2026, 3, 31);
    report::clearData(st, false);
    // This one goes by the dates, not the period number, which is still 4: March alone has 1,000.
    // Column 1 finds nothing earlier, so the running sum stays at 1,000.
    EXPECT_EQ(report::rtnPlDept(o.shop.db(), st, revenue, 2), dec(1000));
    EXPECT_EQ(report::rtnPlDept(o.shop.db(), st, revenue, 1), Decimal());
    EXPECT_EQ(st.value("r_ctr")->value<Decimal>(), dec(1000));
    const Printed ledgerLines = printed(o.shop.db(), st, "AC_LEDGER_C");
    // March has two entries with two sides each.
    EXPECT_EQ(ledgerLines.rows.size(), 4u);
}
