#pragma once
// `preset_code` ("單號格式設定"): the number templates of a shop row, typed by hand to start a new
// range. Modeless; what it has typed stays its own until its Save, whatever other screens save.

#include "forms/system/shopform.h"

namespace orl::office {

class PresetCodeForm : public ShopForm {
    Q_OBJECT
public:
    explicit PresetCodeForm(const ui::FormContext& ctx);
    void edit() override;

protected:
    void showRecord() override;
    void saved(bool wasNew) override;
    void chooseWhileEditing(const QString& code);
};

} // namespace orl::office
