#pragma once
// Small text helpers of the counter's procedure library.

#include "base/decimal.h"

#include <QDate>
#include <QString>

namespace orl::fc {

// n with thousands separators and `places` decimals, trailing zeros and point removed: 1,234.5; 12.
QString trimZero(Decimal n, int places = 2);
// 05-MAR-2024; "" for an empty date.
QString eDate(const QDate& d);
// 2024-3-5; "" for an empty date.
QString eDate2(const QDate& d);
// Line n (from 1) of `text` wrapped at `width` characters, words kept whole where they fit.
QString memoLine(const QString& text, int width, int n);
// A letter, a digit, "-", "," or ".".
bool isAn(QChar c);

} // namespace orl::fc
