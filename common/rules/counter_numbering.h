#pragma once
// The front counter's document numbers (`smart_code2`): a template of prefix, counter, suffix and
// lower-case date tokens. It differs from the back office's routine on purpose: an all-nines counter
// grows by one digit (INV99 → INV100), and a template with date tokens counts from 1 in each period.

#include <QDate>
#include <QString>
#include <functional>

namespace orl::counternumbers {

struct Drawn {
    QString number;  // empty when no number could be formed
    QString message; // the plain English message shown when there is none
    bool ok() const { return !number.isEmpty(); }
};

// The next number after `templ` that `taken` does not report, at most `width` characters.
// An empty template gives no number and "Insufficient Arguments to smart_code()".
Drawn next(const QString& templ, const QDate& today, const std::function<bool(const QString&)>& taken, int width = 20);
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
