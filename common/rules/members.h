#pragma once
// The membership rule both programs give a member's discount by.

#include "base/decimal.h"
#include "store/record.h"

#include <QDateTime>

namespace orl::members {

// Expired at moment t: expire_date is set and t is later than that day's 00:00:00.
bool expired(const QString& storedExpireDate, const QDateTime& t);
// The bill's discount rate after choosing `member` on a bill of moment t: the member's mb_disc,
// or `current` when the membership has expired.
Decimal rateOnChoice(const Record& member, const QDateTime& t, Decimal current);

} // namespace orl::members
