#pragma once
// The print launchers of the trading documents: one design, a description each. A launcher prints
// the document on its opener's screen, by number (a range the user may widen), by key (the memo's
// receipt), or by dates (the adjustments of the month).

#include "libs/printform.h"
#include "rules/purchasing.h"

class QButtonGroup;
class QLineEdit;

namespace orl::ui {
class LookupCombo;
}

namespace orl::office {

struct DocumentPrintSetup {
    QString name;
    QString caption;
    QString report;
    purchasing::Documents numbers{};             // the documents whose numbers the range lists offer
    QString fromLabel{}, toLabel{};              // empty: no range inputs, the opener's document alone
    bool headings = false;                       // "列印台頭:" chooses g_type
    bool dates = false;                          // "從日期:" and "至日期:" instead of numbers
    QString keyColumn = QStringLiteral("refno"); // what of the opener's document m.printfrom takes
};

class DocumentPrint : public PrintForm {
    Q_OBJECT
public:
    DocumentPrint(const ui::FormContext& ctx, DocumentPrintSetup decl);
    ui::LookupCombo* fromBox() const { return from_; }
    ui::LookupCombo* toBox() const { return to_; }
    QLineEdit* dateFromBox() const { return dateFrom_; }
    QLineEdit* dateToBox() const { return dateTo_; }
    QButtonGroup* headingGroup() const { return headings_; }

    void printReport() override;

private:
    void addRange();
    void addDates();
    void addHeadings();

    DocumentPrintSetup setup_;
    ui::LookupCombo* from_ = nullptr;
    ui::LookupCombo* to_ = nullptr;
    QLineEdit* dateFrom_ = nullptr;
    QLineEdit* dateTo_ = nullptr;
    QButtonGroup* headings_ = nullptr;
};

ui::AppForm* makeOrderPrint(const ui::FormContext& ctx);
ui::AppForm* makeBillPrint(const ui::FormContext& ctx);
ui::AppForm* makeReturnPrint(const ui::FormContext& ctx);
ui::AppForm* makePaymentPrint(const ui::FormContext& ctx);
ui::AppForm* makeAdjustmentPrint(const ui::FormContext& ctx);
ui::AppForm* makeMemoPrint(const ui::FormContext& ctx);

} // namespace orl::office
