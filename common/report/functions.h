#pragma once
// The functions a layout may call while it runs. They return text so that a layout can use them
// inside a printed value; the member lookup leaves its values in the report state.

#include "base/decimal.h"
#include "report/state.h"
#include "store/database.h"

namespace orl::report {

// The amount in English words: "SAY HK$  ONE HUNDRED  ONLY". The blanks are kept exactly as the words
// meet, doubled where they do; an amount of 0 or less gives one blank.
QString dollarOut(Decimal amount, const QString& currency);

// Looks the member up by code: contact, telephone and fax into the state (all empty when no member
// has the code), and one more counted in g_total_co either way. Returns "".
QString getCustInfo(Database& db, ReportState& state, const QString& code);
// g_total_co := 0. Returns "".
QString clearTotalCo(ReportState& state);

} // namespace orl::report
