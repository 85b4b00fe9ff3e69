#pragma once
// The screens that edit a shop row (`company`, `preset_code`): Edit only, a shop selector, the row
// locked while it is edited. The number templates are maintained by numbering too, so a write-back
// at another screen never makes these saves fail.

#include "ui/recordform.h"

class QComboBox;

namespace orl::office {

class ShopForm : public ui::RecordForm {
    Q_OBJECT
public:
    ShopForm(const ui::FormContext& ctx, ui::RecordSetup decl);
    QComboBox* shopSelector() const { return selector_; }

protected:
    // Shows the row of the chosen shop; a code without a row shows an empty record.
    void chooseShop(const QString& code);
    void showRecord() override;
    void cancel() override;

    QComboBox* selector_;
};

} // namespace orl::office
