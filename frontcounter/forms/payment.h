#pragma once
// The payment screen `rs_outdpay` with its tender panel (`pointpay`), and the change display
// `rs_paydisplay`. The payment screen writes no table: it hands its values back to the sales screen.

#include "base/decimal.h"
#include "libs/touch.h"

class QLabel;
class QLineEdit;

namespace orl::fc {

// The payment variables the sales screen and its payment screen exchange.
struct Payment {
    Decimal payAmt, settleAmt;
    int printReceipt = 0; // 1 pay and print, 2 pay without receipt
    QString paytype1 = QStringLiteral("CASH"), paytype2;
    Decimal paid1, paid2, discRate, discAmt, depositAmt;
    Decimal oldTotAmt, oldDiscRate;
};

class PayScreen : public CounterForm {
    Q_OBJECT
public:
    PayScreen(Counter& c, const QString& number, const QString& staff, Decimal total, const Payment& in,
              QWidget* parent = nullptr);
    // 1 paid, -1 back; the variables as the screen assigned them.
    int outcome() const { return outcome_; }
    const Payment& payment() const { return out_; }

    void select(int tender); // 1 or 2
    void press(const QString& key);
    void touchPayType(const QString& name);
    void pay(int receipt);
    void back();
    void pageTypes(int step);

    QLineEdit* tenderType(int t) const { return t == 1 ? type1_ : type2_; }
    QLineEdit* tenderAmount(int t) const { return t == 1 ? paid1_ : paid2_; }
    QLineEdit* due() const { return payAmt_; }
    QLineEdit* change() const { return settle_; }
    QPushButton* typeButton(int i) const { return typeButtons_[i]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void calc();
    void assign();
    Decimal amountDue() const;
    QLineEdit* selected() const;
    bool within(const QString& text) const;

    Decimal total_, discAmt_, discRate_, deposit_;
    Payment in_, out_;
    QString focus_; // "TXTPAID1_AMT", "TXTPAID2_AMT" or ""
    bool selOnEntry_ = false;
    int outcome_ = -1;
    int typePage_ = 0;
    bool shownOnPole_ = false;
    QLineEdit *type1_, *paid1_, *type2_, *paid2_, *payAmt_, *settle_;
    std::vector<TouchButton*> typeButtons_;
};

class ChangeDisplay : public CounterForm {
    Q_OBJECT
public:
    ChangeDisplay(Counter& c, Decimal amount, Decimal tendered, Decimal change, QWidget* parent = nullptr);
};

} // namespace orl::fc
