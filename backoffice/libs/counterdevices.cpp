/*
 * Turns the station's settings into calls on the pole display, cash drawer, scale and printers.
 * Whatever is printed goes through documentOf, which builds a report from a named layout, so the
 * drawer's printer fallback and the receipts share it.
 */
#include "libs/counterdevices.h"

#include "devices/devices.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"
#include "ui/messages.h"

namespace orl::office {
namespace {

devices::Port portOf(const QString& com, const QString& settings) {
    // A setting of " 3 " gives port 3; a blank or "-" means no device and gives the default Port.
    const QString c = com.trimmed();
    if (c.isEmpty() || c == QLatin1String("-"))
        return {};
    return {c.toInt(), settings.trimmed()};
}

std::unique_ptr<report::Document> documentOf(Station& st, const QString& layout, const QString& printfrom) {
    auto located = report::findLayout(report::layoutFolder(), layout);
    if (!located)
        return nullptr;
    // A layout that cannot be read is treated like a missing one: the exception ends here and
    // callers have only null to test.
    try {
        report::ReportState state = report::ReportState::forStation(st);
        state.lang = located->lang;
        state.printfrom = printfrom;
        return std::make_unique<report::Document>(st.db, report::readLayout(located->path), state);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void lcdDisp(const Station& st, const QString& upper, const QString& lower) {
    devices::poleDisplay(portOf(st.settings.panelCom, st.settings.panelPort), upper, lower);
}

void openCashDrawer(Station& st) {
    // A port set for the drawer wins; the printer is tried only without one, and its result is
    // dropped.
    if (st.settings.cashDrawerPort > 0) {
        devices::openDrawer({st.settings.cashDrawerPort, st.settings.cashDrawerSettings});
        return;
    }
    if (st.settings.drawerPrinter.trimmed().isEmpty())
        return;
    if (auto doc = documentOf(st, QStringLiteral("nofeed_c"), {}))
        report::printOrDefault(*doc, st.settings.drawerPrinter);
}

Decimal readScale(const Station& st) {
    if (st.settings.weightPort <= 0)
        return {};
    return devices::scaleWeight(devices::read({st.settings.weightPort, st.settings.weightSettings}, 500));
}

bool printReceipt(Station& st, QWidget* owner, const QString& layout, const QString& printfrom, bool preview) {
    auto doc = documentOf(st, layout, printfrom);
    if (!doc)
        return false;
    if (!preview) {
        // The return value tells about the layout alone: a failed print is shown here and still
        // returns true.
        if (const QString why = report::printOrDefault(*doc, st.settings.receiptPrinter); !why.isEmpty())
            ui::errMsg(owner, st, QStringLiteral("errmsg.print_failed"), why);
        return true;
    }
    report::PreviewWindow w(std::move(doc), owner);
    w.setWindowModality(Qt::WindowModal);
    w.exec();
    return true;
}

} // namespace orl::office
