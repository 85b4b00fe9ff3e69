/*
 * Exercises the ledger rules against a temporary shop database and on plain values. The database
 * tests lay a small chart with account(), post to it and read the period columns back through
 * total(), so a posting is judged by what it leaves in ac_cht, history and ac_detail. The chart
 * has to stand before the first posting, because the climb follows ac_uplevel from row to row. The
 * tests of figures, accumulators and periods pass their values straight in and need no database.
 */
#include "rules/ledger.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;
using namespace orl::ledger;

namespace {

Decimal dec(int v) {
    return Decimal::fromInt(v);
}

// Periods Jan to Dec 2026, as the shop record holds them.
const QString Year = "202601202602202603202604202605202606202607202608202609202610202611202612";

// The opening is bound in millionths, so 1000 goes in as 1000000000. A header gets ac_type 1 and
// level 1 even when it stands below another header, as "11" does below "1"; other accounts get 0
// and 2.
void account(Database& db, const QString& code, const QString& up, const QString& group = "B03",
             const QString& dc = "1", bool header = false, int opening = 0) {
    db.exec("INSERT INTO ac_cht (code, ac_uplevel, acgroup_code, dc, ac_type, ac_level, opening) VALUES (?, ?, ?, ?, "
            "?, ?, ?)",
            {code, up, group, dc, header ? 1 : 0, header ? 1 : 2, qlonglong(dec(opening).millionths())});
}

// A column name cannot be bound as a parameter, so side and n are set into the text: "d" and 3
// read dperiod3. The stored integer counts millionths.
Decimal total(Database& db, const QString& code, const QString& side, int n) {
    return Decimal::fromMillionths(
        db.scalar(QString("SELECT %1period%2 FROM ac_cht WHERE code = ?").arg(side).arg(n), {code}).toLongLong());
}

} // namespace

TEST(Ledger, ThePeriodOfADateIsItsPlaceInThePeriodText) {
    EXPECT_EQ(periodOf(Year, QDate(2026, 3, 15)), 3);
    EXPECT_EQ(periodOf(Year, QDate(2026, 12, 31)), 12);
    EXPECT_EQ(periodOf(Year, QDate(2025, 3, 15)), 1);          // not listed
    EXPECT_EQ(periodOf("202601202602", QDate(2012, 2, 1)), 1); // "201202" occurs, but not at a period's place
    EXPECT_EQ(periodOf("", QDate(2026, 3, 1)), 1);
}

TEST(Ledger, APostingClimbsToTheTopAndIsTakenBackWhole) {
    test::TempShop shop;
    Database& db = shop.db();
    account(db, "1", "", "B03", "1", true);
    // The blank after the 1 must not stop the look-up of the parent, or account "1" would stay at
    // zero.
    account(db, "11", "1 ", "B03", "1", true);
    account(db, "1100", "11");
    const Posting p{"1100", dec(100), Decimal(), "JV1", "K1", QDate(2026, 3, 15), "cash", "P1", "D1"};
    EXPECT_TRUE(post(db, Year, p).empty());
    EXPECT_TRUE(post(db, Year, {"1100", Decimal(), dec(30), "JV1", "K1", QDate(2026, 3, 20), "cash", "", ""}).empty());
    EXPECT_TRUE(post(db, Year, {"1100", dec(7), Decimal(), "JV2", "K2", QDate(2026, 4, 1), "other", "", ""}).empty());
    // Debit and credit are kept apart at each level: March shows 100 and 30, not a net 70.
    for (const char* code : {"1100", "11", "1"}) {
        EXPECT_EQ(total(db, code, "d", 3), dec(100)) << code;
        EXPECT_EQ(total(db, code, "c", 3), dec(30)) << code;
        EXPECT_EQ(total(db, code, "d", 4), dec(7)) << code;
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM history WHERE code = 'K1'").toLongLong(), 6); // three levels, twice
    // Detail is written once for a posting, not once for a level: two rows against the six in
    // history.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ac_detail WHERE unicode = 'K1'").toLongLong(), 2);
    EXPECT_EQ(db.scalar("SELECT dept FROM ac_detail WHERE dr > 0 AND unicode = 'K1'").toString(), "D1");

    // Reversal goes by the document key alone, and blanks around the key must not matter.
    EXPECT_TRUE(reverse(db, Year, " K1 ").empty());
    for (const char* code : {"1100", "11", "1"}) {
        EXPECT_EQ(total(db, code, "d", 3), Decimal()) << code;
        EXPECT_EQ(total(db, code, "c", 3), Decimal()) << code;
        EXPECT_EQ(total(db, code, "d", 4), dec(7)) << code; // another document's posting stays
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM history WHERE code = 'K1'").toLongLong(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ac_detail WHERE unicode = 'K1'").toLongLong(), 0);
}

TEST(Ledger, AMissingAccountOrALoopInTheChartEndsTheClimbWithAMessage) {
    test::TempShop shop;
    Database& db = shop.db();
    account(db, "1100", "19");
    // A gap in the chart does not undo the posting. The 5 stays on 1100, and the notice carries
    // the code at which the climb ended. Reversal meets the same gap, gives the same notice and
    // still takes the 5 off.
    EXPECT_EQ(post(db, Year, {"1100", dec(5), Decimal(), "JV1", "K1", QDate(2026, 1, 2), "", "", ""}),
              (std::vector<Notice>{{"errmsg.post_error", "19"}}));
    EXPECT_EQ(total(db, "1100", "d", 1), dec(5));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM history WHERE code = 'K1'").toLongLong(), 2);
    EXPECT_EQ(reverse(db, Year, "K1"), (std::vector<Notice>{{"errmsg.post_error", "19"}}));
    EXPECT_EQ(total(db, "1100", "d", 1), Decimal());

    account(db, "A", "B");
    account(db, "B", "A");
    // A leads to B and B back to A. Each gets the 1 once, and meeting A again ends the climb,
    // which would otherwise go round forever.
    EXPECT_EQ(post(db, Year, {"A", dec(1), Decimal(), "JV2", "K2", QDate(2026, 1, 2), "", "", ""}),
              (std::vector<Notice>{{"errmsg.ac_loop", "A"}}));
    EXPECT_EQ(total(db, "A", "d", 1), dec(1));
    EXPECT_EQ(total(db, "B", "d", 1), dec(1));
}

TEST(Ledger, StationsPostingToOneAccountAtOnceAllCount) {
    test::TempShop shop;
    account(shop.db(), "1", "", "B03", "1", true);
    account(shop.db(), "1100", "1");
    const QString path = shop.db().path();
    std::vector<pid_t> children;
    for (int s = 0; s < 3; ++s) {
        pid_t pid = fork();
        if (pid == 0) {
            // The child needs a connection of its own, since an SQLite connection must not be
            // carried across a fork.
            auto db = Database::open(path);
            for (int i = 0; i < 40; ++i)
                post(*db, Year,
                     {"1100", dec(1), Decimal(), "JV", QString("K%1-%2").arg(s).arg(i), QDate(2026, 2, 1), "", "", ""});
            // Ends the child here, so that it neither runs on into the parent's checks nor runs
            // the parent's exit handlers.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // 3 stations × 40 postings of 1 = 120, on the account and on its header. A total read by one
    // station and overwritten by another would come out lower.
    EXPECT_EQ(total(shop.db(), "1100", "d", 2), dec(120));
    EXPECT_EQ(total(shop.db(), "1", "d", 2), dec(120));
}

TEST(Ledger, TheFiguresOfAnAccountForTheLayouts) {
    Account a;
    a.dc = "1";
    a.opening = dec(100);
    a.d[0] = dec(30), a.c[0] = dec(10), a.d[1] = dec(8), a.c[1] = dec(3);
    // Index 0 holds period 1. For period 2 the columns are brought forward (100 + 30 and 10), the
    // period itself (8 and 3) and the sums of both (138 and 13), debit before credit.
    const Decimal expected[] = {dec(130), dec(10), dec(8), dec(3), dec(138), dec(13)};
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(trialBalance(a, 2, col), expected[col - 1]) << col;
    EXPECT_EQ(trialBalance(a, 1, 1), dec(100));
    EXPECT_EQ(trialBalance(a, 1, 2), Decimal());
    // Net figures for period 2: brought forward 100 + 30 - 10 = 120, movement 8 - 3 = 5, closing
    // 125.
    EXPECT_EQ(*net(a, 2, 1, 0), dec(120));
    EXPECT_EQ(*net(a, 2, 2, 0), dec(5));
    EXPECT_EQ(*net(a, 2, 3, 0), dec(125));
    EXPECT_EQ(*net(a, 1, 1, 0), dec(100));
    a.dc = "2"; // credit-natured: the opening still counts with a plus sign
    // Movements now count credit less debit: 100 - 30 + 10 = 80. In the trial balance the opening
    // moves to the credit side, 100 + 10 = 110.
    EXPECT_EQ(*net(a, 2, 1, 0), dec(80));
    EXPECT_EQ(trialBalance(a, 2, 2), dec(110));
    a.header = true, a.level = 1;
    EXPECT_FALSE(net(a, 2, 1, 0).has_value());
    EXPECT_TRUE(net(a, 2, 1, 1).has_value());

    Account profit;
    profit.group = "B99";
    profit.opening = dec(-50);
    profit.d[0] = dec(999);
    // For group B99 the opening of -50 shows as a debit of 50, and the 999 in the account's own
    // period column is left out.
    const Decimal b99[] = {dec(50), Decimal(), Decimal(), Decimal(), dec(50), Decimal()};
    for (int col = 1; col <= 6; ++col)
        EXPECT_EQ(trialBalance(profit, 1, col), b99[col - 1]) << col;

    // The flag chooses the layout: P groups answer to false and B groups to true, and a group
    // asked for in the wrong layout gives an empty name. Trailing blanks in the group are ignored.
    EXPECT_EQ(accumulator("P01", 1, false), "r_ptr");
    EXPECT_EQ(accumulator("P05 ", 3, false), "r_ntoe");
    EXPECT_EQ(accumulator("B02", 2, true), "r_ctfa");
    EXPECT_EQ(accumulator("B99", 2, true), "r_ctsc");
    EXPECT_EQ(accumulator("B03", 2, false), "");
    EXPECT_EQ(accumulator("P01", 2, true), "");
    EXPECT_EQ(profitAccumulators().size(), 15);
    EXPECT_EQ(balanceAccumulators().size(), 12);
}

TEST(Ledger, TheProfitOfEachPeriodGoesToTheProfitAccount) {
    test::TempShop shop;
    Database& db = shop.db();
    account(db, "1100", "", "B03", "1", false, 1000);
    account(db, "3100", "", "B06", "2", false, 1000);
    account(db, "3900", "", "B99", "2");
    account(db, "4100", "", "P01", "2");
    account(db, "6100", "", "P04", "1");
    auto entry = [&](const char* dr, const char* cr, int amount, int month) {
        post(db, Year, {dr, dec(amount), Decimal(), "J", "K", QDate(2026, month, 5), "", "", ""});
        post(db, Year, {cr, Decimal(), dec(amount), "J", "K", QDate(2026, month, 5), "", "", ""});
    };
    entry("1100", "4100", 100, 3); // sales 100, costs 150 in period 3: a loss of 50
    entry("6100", "1100", 150, 3);
    entry("1100", "4100", 300, 4); // a profit of 300 in period 4
    EXPECT_TRUE(calculateProfit(db).empty());
    // A loss is debited to the B99 account and a profit credited, each in its own period, with the
    // other side left at zero.
    EXPECT_EQ(total(db, "3900", "d", 3), dec(50));
    EXPECT_EQ(total(db, "3900", "c", 3), Decimal());
    EXPECT_EQ(total(db, "3900", "c", 4), dec(300));
    EXPECT_EQ(total(db, "3900", "d", 4), Decimal());

    // A posting without its other side in period 2 unbalances that period alone.
    post(db, Year, {"1100", dec(9), Decimal(), "J", "K9", QDate(2026, 2, 5), "", "", ""});
    EXPECT_EQ(calculateProfit(db), (std::vector<Notice>{{"errmsg.tb_not_balance", ""}, {"errmsg.bs_not_balance", ""}}));
}

TEST(Ledger, TheReportScreenStartsOnThePeriodNotYetEnded) {
    std::vector<Period> list;
    for (int m = 1; m <= 12; ++m)
        list.push_back({m, QDate(2026, m, 1), QDate(2026, m, 1).addMonths(1).addDays(-1), {}});
    // The result is an index, not a period number: 2 is March, whose last day still counts as not
    // ended, and 3 is April.
    EXPECT_EQ(defaultPeriod(list, QDate(2026, 3, 31)), 2);
    EXPECT_EQ(defaultPeriod(list, QDate(2026, 4, 1)), 3);
    EXPECT_EQ(defaultPeriod(list, QDate(2027, 1, 1)), 0); // after the last period's end
    EXPECT_EQ(defaultPeriod({}, QDate(2027, 1, 1)), 0);
}
