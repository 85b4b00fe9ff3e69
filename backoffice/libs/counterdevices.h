#pragma once
// The memo screen's counter devices, from the shop record's settings: the pole display (`lcd_disp`),
// the cash drawer (`OpenCashDrawer`), the scale, and the receipt printer. A missing or silent device
// is passed over: none of these ever stops the screen.

#include "base/decimal.h"
#include "rules/station.h"

class QWidget;

namespace orl::office {

void lcdDisp(const Station& st, const QString& upper, const QString& lower);
// Ten "0" to the drawer's port, or the layout nofeed_c on the drawer printer, the default printer after.
void openCashDrawer(Station& st);
// The weight the scale answers within half a second; 0 with no scale, no answer or no frame.
Decimal readScale(const Station& st);

// Prints `layout` for the report value m.printfrom on the receipt printer (the default when it names
// none or cannot be had), without a dialog; or previews it. False when the layout is missing or wrong.
bool printReceipt(Station& st, QWidget* owner, const QString& layout, const QString& printfrom, bool preview);

} // namespace orl::office
