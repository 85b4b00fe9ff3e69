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

// set_arap: g_rtn := "". set_arap1: g_rtn := "999". Both return "".
QString setArap(ReportState& state);
QString setArap1(ReportState& state);

// A document's amount once however many rows it spans (rtn_total3a, rtn_total2): when `refno` is not the
// last number counted, it becomes it, the amount is added to g_total and returned; otherwise 0. Only a
// change from the row before counts, so a document whose rows are not consecutive counts again.
Decimal amountOnce(ReportState& state, const QString& refno, Decimal amount);

// stm2: g_refno := "XYZ", and g_bf := the open amounts (`rate_out`, each in its own currency) of the
// supplier's bills and returns dated before m.datefrom. stm1 does the same over the member's sales
// documents. Both return "". stm returns "" and changes nothing.
QString stm2(Database& db, ReportState& state, const QString& vendor);
QString stm1(Database& db, ReportState& state, const QString& member);
QString stm();

// rtnstock: the goods' stock before m.datefrom, the "I" movements less the "O" ones, at the shop
// g_printshop or at every shop for "ALL"; left in g_stock too.
Decimal rtnStock(Database& db, ReportState& state, const QString& goods);

} // namespace orl::report
