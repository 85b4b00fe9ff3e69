#pragma once
// The receipts of a settled bill and of a placed customer order, through the report writer: printed at once on the
// receipt printer when the shop's print setting is 2, else shown in the preview. A receipt that no printer
// took is said in the error box; the bill is stored already. The drawer's failures are passed over.

class QWidget;
class QString;

namespace orl::fc {

struct Counter;

// Prints or previews the receipt `layout` (rs_settle_c of a bill, rs_order_c of a customer order) of the
// document `refno`; false when its layout is missing or wrong.
bool printReceipt(Counter& c, QWidget* parent, const QString& refno, const QString& layout);

// Opens the cash drawer: ten "0" on its serial port, or the layout nofeed_c printed on the drawer
// printer (the default printer when that cannot be had); nothing without either. Errors are passed over.
void openCashDrawer(Counter& c);

} // namespace orl::fc
