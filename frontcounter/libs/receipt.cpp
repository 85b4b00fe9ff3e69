#include "libs/receipt.h"

#include "libs/counter.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"

#include <QPrinterInfo>

namespace orl::fc {

namespace {

std::unique_ptr<report::Document> documentOf(Counter& c, const QString& reportName, const QString& printfrom) {
    auto located = report::findLayout(report::layoutFolder(), report::layoutName(reportName, c.station.lang));
    if (!located)
        return nullptr;
    try {
        report::ReportState state = report::ReportState::forStation(c.station);
        state.lang = located->lang;
        state.printfrom = printfrom;
        return std::make_unique<report::Document>(c.db(), report::readLayout(located->path), state);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// On the printer of that name; when it cannot be had, on the default printer.
void printOn(report::Document& doc, const QString& printer) {
    const QString name = printer.trimmed();
    if (name.isEmpty() || !report::printToNamed(doc, name).isEmpty())
        report::printToNamed(doc, QPrinterInfo::defaultPrinterName());
}

} // namespace

void openCashDrawer(Counter& c) {
    if (c.drawer.number > 0) {
        devices::openDrawer(c.drawer);
        return;
    }
    if (c.drawerPrinter.trimmed().isEmpty())
        return;
    if (auto doc = documentOf(c, QStringLiteral("nofeed_c"), {}))
        printOn(*doc, c.drawerPrinter);
}

bool printReceipt(Counter& c, QWidget* parent, const QString& refno, const QString& layout) {
    auto doc = documentOf(c, layout, refno);
    if (!doc)
        return false;
    if (c.printSet == 2) {
        printOn(*doc, c.receiptPrinter);
        return true;
    }
    report::PreviewWindow preview(std::move(doc), parent);
    execDialog(c, preview);
    return true;
}

} // namespace orl::fc
