#pragma once
// The code tables: currencies, remark texts and departments. One design with three descriptions.

#include "ui/recordform.h"

namespace orl::office {

// `currency` ("貨幣資料"): the one base currency moves with a save that marks it.
class CurrencyForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit CurrencyForm(const ui::FormContext& ctx);

protected:
    void saving(Transaction& tx) override;
    void saved(bool wasNew) override;
};

ui::AppForm* makeRemarks(const ui::FormContext& ctx);
ui::AppForm* makeDepartment(const ui::FormContext& ctx);

} // namespace orl::office
