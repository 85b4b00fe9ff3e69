#pragma once
// The front counter's document numbers (`smart_code2`): a template of prefix, counter, suffix and
// lower-case date tokens. It differs from the back office's routine on purpose: an all-nines counter
// grows by one digit (INV99 → INV100), and a template with date tokens counts from 1 in each period.

#include <QDate>
#include <QString>
#include <functional>

namespace orl {
class Database;
}

namespace orl::counternumbers {

struct Drawn {
    QString number;  // empty when no number could be formed
    QString message; // the plain English message shown when there is none
    bool ok() const { return !number.isEmpty(); }
};

// The highest stored number from `low` to `high`, two numbers of one width, that ends in `suffix`;
// "" when none is stored.
using Highest = std::function<QString(const QString& low, const QString& high, const QString& suffix)>;

// The next number after `templ` that `taken` does not report, at most `width` characters.
// An empty template gives no number and "Insufficient Arguments to smart_code()".
// With `highest`, counting resumes after the highest stored number of the template's shape, so a
// template that lags behind the stored numbers (a station stopped before it wrote its template back,
// a counter that restarts each period) costs one read, not one probe per number already issued.
Drawn next(const QString& templ, const QDate& today, const std::function<bool(const QString&)>& taken, int width = 20,
           const Highest& highest = {});
// The next number for a document of `table`, numbered in its `refno` column, found by index.
Drawn draw(Database& db, const QString& table, const QString& templ, const QDate& today);
// The template to keep after `number` was issued from `templ`.
QString keepAfter(const QString& templ, const QString& number);

// Parts of a trimmed template.
struct Parts {
    QString prefix, counter, suffix;
};
Parts split(const QString& templ);
bool hasDateTokens(const QString& text);
QString replaceDateTokens(QString text, const QDate& today);
// The counter plus one, leading zeros kept; one digit wider when it is all nines.
QString nextCounter(const QString& counter);

} // namespace orl::counternumbers
