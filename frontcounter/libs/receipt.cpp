/*
 * Builds a report document from a layout and the station's state, then prints it or shows it in
 * the preview. Receipts and the printer-driven cash drawer both go through documentOf, where a
 * null result means there is nothing to print.
 */
#include "libs/receipt.h"

#include "libs/counter.h"
#include "libs/messages.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"

namespace orl::fc {

namespace {

std::unique_ptr<report::Document> documentOf(Counter& c, const QString& reportName, const QString& printfrom) {
    auto located = report::findLayout(report::layoutFolder(), report::layoutName(reportName, c.station.lang));
    if (!located)
        return nullptr;
    try {
        report::ReportState state = report::ReportState::forStation(c.station);
        // The language is that of the layout found, which replaces the one taken from the station.
        state.lang = located->lang;
        state.printfrom = printfrom;
        // A layout that cannot be read throws, and the catch below turns that into null.
        return std::make_unique<report::Document>(c.db(), report::readLayout(located->path), state);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void openCashDrawer(Counter& c) {
    // A serial port goes before the printer; the printer is tried when the port number is 0 or
    // less.
    if (c.drawer.number > 0) {
        devices::openDrawer(c.drawer);
        return;
    }
    if (c.drawerPrinter.trimmed().isEmpty())
        return;
    if (auto doc = documentOf(c, QStringLiteral("nofeed_c"), {}))
        report::printOrDefault(*doc, c.drawerPrinter);
}

bool printReceipt(Counter& c, QWidget* parent, const QString& refno, const QString& layout) {
    auto doc = documentOf(c, layout, refno);
    if (!doc)
        return false;
    if (c.printSet == 2) {
        // The bill is stored already; a receipt the printers would not take is said, not lost unseen.
        if (const QString why = report::printOrDefault(*doc, c.receiptPrinter); !why.isEmpty())
            errMsg(c, parent, QStringLiteral("errmsg.print_failed"), why);
        // A failed print still returns true: false is kept for a receipt that could not be built.
        return true;
    }
    // The window takes over the document, so doc is empty after this line.
    report::PreviewWindow preview(std::move(doc), parent);
    execDialog(c, preview);
    return true;
}

} // namespace orl::fc
