#pragma once
// Stock adjustments and transfers (`stock_adj`): each line names the goods and the shop the stock
// leaves, the shop it enters, or both.

#include "forms/trading/tradeform.h"

class QPushButton;

namespace orl::office {

class AdjustmentForm : public TradeForm {
    Q_OBJECT
public:
    explicit AdjustmentForm(const ui::FormContext& ctx);
    QPushButton* zeroButton() const { return zero_; }
    // "自動平倉": lines that bring every shop's stock of every goods to zero.
    void addZeroingLines();
    void refreshForm() override;

protected:
    void fillNew(Table& t) override;
    void lineEdited(ui::LinesModel& m, int row, const QString& column) override;

private:
    QPushButton* zero_;
};

} // namespace orl::office
