#include "libs/receipt.h"

#include "libs/counter.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"

#include <QPrinterInfo>

namespace orl::fc {

bool printReceipt(Counter& c, QWidget* parent, const QString& refno) {
    const QString folder = report::layoutFolder();
    auto located = report::findLayout(folder, report::layoutName(QStringLiteral("rs_settle_c"), c.station.lang));
    if (!located)
        return false;
    std::unique_ptr<report::Document> doc;
    try {
        report::ReportState state = report::ReportState::forStation(c.station);
        state.lang = located->lang;
        state.printfrom = refno;
        doc = std::make_unique<report::Document>(c.db(), report::readLayout(located->path), state);
    } catch (const std::exception&) {
        return false;
    }
    if (c.printSet == 2) {
        // The receipt printer by name; when it cannot be had, the default printer.
        QString name = c.receiptPrinter.trimmed();
        if (name.isEmpty() || !report::printToNamed(*doc, name).isEmpty())
            report::printToNamed(*doc, QPrinterInfo::defaultPrinterName());
        return true;
    }
    report::PreviewWindow preview(std::move(doc), parent);
    execDialog(c, preview);
    return true;
}

} // namespace orl::fc
