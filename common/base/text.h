#pragma once
// The text rules every comparison and stored value follows.

#include <QList>
#include <QString>

namespace orl::text {

// Trailing blanks removed: the form in which text is stored.
QString rtrim(const QString& s);
// Exact equality, letter case included, trailing blanks ignored.
bool same(const QString& a, const QString& b);
// Fits a field of `width` characters (code points, not bytes).
bool fits(const QString& s, int width);
qsizetype width(const QString& s);

} // namespace orl::text
