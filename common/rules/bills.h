#pragma once
// Take-away bills of the front counter: the line list on the screen, and the settle, change, cancel,
// hold and held-bill deletion that store it. Each of these is one transaction: number, header, lines,
// stock movements and the removal of a recalled held bill are stored together or not at all; a store
// failure is thrown (StoreError) once the transaction is rolled back.

#include "base/decimal.h"
#include "store/database.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace orl::bills {

struct Line {
    QString unicode; // key of the stored bill the line was loaded from
    QString prodCode, prodName, unit, remark, orderNo;
    Decimal unitPrice, qty, unitQty, amt, discount;
    Decimal stockQty; // the shop's stock when the line was entered by code (the order screen shows it)
    bool deleted = false;
};

// The bill values the screen holds besides its lines.
struct Header {
    QString refno;   // empty on a new bill
    QString unicode; // empty on a new bill
    QString custCode, custName, salesCode;
    QDateTime invDate;
    QString paytype1 = QStringLiteral("CASH"), paytype2;
    Decimal paid1, paid2, discRate, discAmt, depositAmt, totalAmt;
    QString orderNo;
};

struct Bill {
    Header header;
    std::vector<Line> lines;
};

// The stock posting of a stored bill, as its settle makes it: each line with a quantity moves out of the
// bill's shop; a line that names a customer order ships its line. Inside the caller's transaction.
void postBill(Database& db, const QString& key);

// Sum of the amounts of the live lines.
Decimal liveTotal(const std::vector<Line>& lines);

// Who stores and where.
struct Context {
    QString user, shop, currency = QStringLiteral("HK$");
    QDateTime now;
};

struct SettleInput {
    Header header; // after the payment screen
    std::vector<Line> lines;
    Decimal payAmt;        // amount due, 1 decimal
    Decimal oldDepositAmt; // deposit of the stored bill as loaded
    QString oldOrderNo;    // order number of the stored bill as loaded
    QString heldKey;       // the held bill this one was recalled from, or ""
    bool change = false;   // writing back a reopened bill (refno given)
    QString templ;         // the number template (g_fmt_rsinvoice)
};

// What a store came to. A store failure is no result: the database kept busy by other stations, a
// damaged file or a refused write throws its StoreError after the transaction is rolled back, nothing
// is stored, and it goes on to the program's one guard.
enum class Result { Done, NoNumber, NoRecord };
struct Outcome {
    Result result = Result::Done;
    QString refno, unicode;
    QString message;  // NoNumber: the numbering's message
    QString templ;    // the template to keep after a new bill
    Decimal totalAmt; // the unrounded sum of the lines written
};

Outcome settle(Database& db, const Context& ctx, const SettleInput& in);

// Cancels a settled bill: f_cancel and the take-back of its stock in one transaction.
Outcome cancel(Database& db, const Context& ctx, const QString& unicode, const QString& oldOrderNo, Decimal depositAmt,
               Decimal oldDepositAmt);

// Holds the bill: a new held bill, or the recalled one (`heldKey`) rewritten in place.
Outcome hold(Database& db, const Context& ctx, const Header& header, const std::vector<Line>& lines,
             const QString& heldKey);
// Deletes a held bill with its lines.
Outcome deleteHeld(Database& db, const QString& key);

// Row writing shared by the documents of the sales tables.
void insertRow(Database& db, const QString& table, const QStringList& cols, const QVariantList& vals);
void updateRow(Database& db, const QString& table, qint64 recno, const QStringList& cols, QVariantList vals);
// A line's stored columns and their values.
using LineValues = std::function<void(const Line&, QStringList& cols, QVariantList& vals)>;
// Overwrites the stored lines of `key`, in recno order, with the live lines, appends those left over
// (with `key` and `refno`) and deletes the stored lines left after the last live one.
void writeLines(Database& db, const QString& table, const QString& key, const QString& refno,
                const std::vector<Line>& lines, const LineValues& values);

// A settled bill by number (the first header row with it), or a held one by key.
std::optional<Bill> loadSettled(Database& db, const QString& refno);
std::optional<Bill> loadHeld(Database& db, const QString& key);
// The recno of a held bill's header, 0 when it is gone (for its row lock).
qint64 heldRow(Database& db, const QString& key);

// The invoice picker's rows: live type "I" bills dated from yesterday 00:00:00 to today 23:59:59.
// The time is the stored text ("2026-12-29 14:05:09"): a picker reads thousands and shows few of them,
// so it is turned into a moment only where it is shown (dates::fromStoredTime).
struct Listed {
    QString refno, unicode;
    QString invDate;
};
std::vector<Listed> recentBills(Database& db, const QDate& today);
std::vector<Listed> heldBills(Database& db);

// A member's past purchases: lines of live type "I" bills, newest first.
struct Purchase {
    QString refno;
    QString invDate; // stored text, as in Listed
    QString prodName, unit;
    Decimal qty, amt;
};
std::vector<Purchase> history(Database& db, const QString& custCode);

// The key of a new document: an eight-character time-based unique name followed by `suffix`.
QString newKey(const QDateTime& now, const QString& suffix);

} // namespace orl::bills
