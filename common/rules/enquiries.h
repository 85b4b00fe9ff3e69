#pragma once
// The read-only enquiries: the filter of typed words, the supplier purchase lines as they stood when the
// enquiry opened, and the ageing of the payables.

#include "base/decimal.h"
#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

namespace orl::enquiries {

// A condition in which every word of `typed` (trimmed, cut at blanks) occurs in the text `expr` names, upper
// and lower case counting; each word is a bound value, so no character of it has a meaning of its own.
// `expr` is written in code ("name || code"). With no words the condition is empty.
struct Condition {
    QString where;
    QVariantList params;
};
Condition containsWords(const QString& expr, const QString& typed);
QStringList words(const QString& typed);

// The supplier bills' lines as they stand now, in a table of this connection that later saves leave
// alone; its name. Replaced when called again.
QString snapshotBillLines(Database& db);

// The open amounts of the payables documents by the days since their due dates (a document without one
// from its date): within 30, 31 to 60 and over 60; the total is the three together.
struct Ageing {
    Decimal within30, within60, over60;
    Decimal total() const { return within30 + within60 + over60; }
};
// Every document, or those of one supplier (code compared trimmed).
Ageing ageing(Database& db, const QDate& today, const QString* vendor = nullptr);

} // namespace orl::enquiries
