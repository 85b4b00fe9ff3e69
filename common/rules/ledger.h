#pragma once
// The general ledger: posting a document's debits and credits to the chart of accounts and taking
// them back, the figures the ledger layouts print for an account, and the profit of each period
// written into the profit account.
//
// One posting is one transaction: its ledger line, its log rows and the totals of the account and of
// every account above it change together, the totals in place (`dperiodN = dperiodN + ?`), so that
// stations posting to one account at once all count. The climb through `ac_uplevel` is bounded: a
// chart whose accounts name each other in a circle ends the climb with a message.

#include "base/decimal.h"
#include "store/database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace orl::ledger {

constexpr int Periods = 24;

// A message to show once the posting has been stored: a key and what follows it.
struct Notice {
    QString key;
    QString suffix;
    bool operator==(const Notice&) const = default;
};

// The period (1 to 24) of a date: the place of its yyyymm among the six-character codes of the shop's
// period text, matched only at positions 1, 7, 13 ...; period 1 when it is not there.
int periodOf(const QString& periods, const QDate& date);

struct Posting {
    QString account;
    Decimal dr, cr;
    QString ref, unicode;
    QDate date;
    QString desc, prj, dept;
};

// post_ac. An account missing from the chart gives "errmsg.post_error" + its code: the ledger line and
// the log row of that level are written, the levels above are not.
std::vector<Notice> post(Database& db, const QString& periods, const Posting& p);
// revs_ac: takes back every posting under the document key, at the period its log row's date falls in.
std::vector<Notice> reverse(Database& db, const QString& periods, const QString& unicode);

// An account as the report functions see it.
struct Account {
    QString code, name, group, dc;
    bool header = false;
    int level = 0;
    Decimal opening; // opening + adjustment
    std::array<Decimal, Periods> d{}, c{};
    static Account fromRow(const Record& row);
    bool debitNatured() const { return dc.trimmed() == QLatin1String("1"); }
};

// rtn_tb: column 1 prior debit, 2 prior credit, 3 current debit, 4 current credit, 5 and 6 cumulative,
// for period n; the opening on the account's own side; a B99 account shows its opening alone.
Decimal trialBalance(const Account& a, int n, int column);
// rtn_pl and rtn_bs: column 1 prior, 2 current, 3 cumulative net figure; nothing for a header account
// whose level is not `level`.
std::optional<Decimal> net(const Account& a, int n, int column, int level);
// The accumulator a figure of `group` in `column` adds to ("r_ptr" ...), or "" when the group is not
// one of the profit and loss (P01-P05) or, with `balanceSheet`, the balance sheet's (B01-B06, B99).
QString accumulator(const QString& group, int column, bool balanceSheet);
// The names of the 15 profit-and-loss and the 12 balance-sheet accumulators.
const QStringList& profitAccumulators();
const QStringList& balanceAccumulators();

// cal_pl: the profit of every period into the first detail account of group B99, in one transaction.
// Returns "errmsg.tb_not_balance" and "errmsg.bs_not_balance" (each at most once) for the periods
// whose trial balance or balance sheet did not balance; the profits are written either way.
std::vector<Notice> calculateProfit(Database& db);

// A row of the period table, in record order.
struct Period {
    int code = 0;
    QDate from, to;
    QString desc;
};
std::vector<Period> periods(Database& db);
// The period a report screen starts on: the first of the first 24 whose end is today or later, else the
// first (an index into `list`; 0 when it is empty).
int defaultPeriod(const std::vector<Period>& list, const QDate& today);

} // namespace orl::ledger
