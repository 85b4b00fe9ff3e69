#pragma once
// The sales report launchers of the retail pad, and the three that no menu entry opens.

#include "libs/launcher.h"

class QRadioButton;

namespace orl::office {

ui::AppForm* makeArInvRecordPrint(const ui::FormContext& ctx);
ui::AppForm* makeSalesInvPrint(const ui::FormContext& ctx);
ui::AppForm* makeProductSalesPrint(const ui::FormContext& ctx);
ui::AppForm* makeDailyReportPrint(const ui::FormContext& ctx);
ui::AppForm* makeTopProductPrint(const ui::FormContext& ctx);
ui::AppForm* makeTopSalesPrint(const ui::FormContext& ctx);
ui::AppForm* makeReceiptPrint(const ui::FormContext& ctx);
ui::AppForm* makePlProductPrint(const ui::FormContext& ctx);
ui::AppForm* makePlInvoicePrint(const ui::FormContext& ctx);

// p_rs_fmenu: the goods sales by category, over a date and time range, for every category or for those
// whose name holds a text. The category is applied before every preview, print and export alike.
class CategorySalesPrint : public ReportLauncher {
    Q_OBJECT
public:
    explicit CategorySalesPrint(const ui::FormContext& ctx);
    QRadioButton* allOption() const { return all_; }
    QRadioButton* textOption() const { return text_; }
    QComboBox* categoryBox() const { return category_; }

protected:
    bool prepare() override;

private:
    QRadioButton* all_;
    QRadioButton* text_;
    QComboBox* category_;
};

} // namespace orl::office
