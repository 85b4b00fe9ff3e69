#pragma once
// Supplier payments (`ap_payment`): a payment names a supplier and settles its bills and returns, a
// line each, in the document's currency.

#include "forms/trading/tradeform.h"

namespace orl::office {

class PaymentForm : public TradeForm {
    Q_OBJECT
public:
    explicit PaymentForm(const ui::FormContext& ctx);

protected:
    void fillNew(Table& t) override;
    void linesChanged() override;

private:
    void lineEdited(ui::LinesModel& m, int row, const QString& column) override;
};

} // namespace orl::office
