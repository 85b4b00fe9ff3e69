#pragma once
// The pack break-down `unpack`: a whole number of packs typed on its keypad turns into their units at
// the counter's shop, stored as a stock adjustment "拆貨" and posted at once.

#include "base/decimal.h"
#include "libs/touch.h"

class QLabel;
class QLineEdit;

namespace orl::fc {

class BreakDownDialog : public CounterForm {
    Q_OBJECT
public:
    // Both goods exist: the opener has checked them.
    BreakDownDialog(Counter& c, const QString& source, const QString& target, QWidget* parent = nullptr);
    QLineEdit* quantity() const { return qty_; }
    QLineEdit* targetQuantity() const { return targetQty_; }
    QString number() const { return number_; } // the document stored, empty until then
    void press(const QString& key);
    void confirm();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void setQuantity(const QString& text);
    void follow();
    QString source_, target_, sourceName_, targetName_;
    Decimal rate_;
    bool keyed_ = false; // a keypad digit was pressed since the box took the focus
    QLineEdit *qty_, *targetQty_;
    QLabel *qtyLabel_, *targetLabel_;
    QString sourceUnit_, targetUnit_;
    bool unitsShown_ = false;
    QString number_;
};

} // namespace orl::fc
