#pragma once
// The two payment screens on one design, the take-away bill's `rs_outdpay` and the customer order's
// deposit screen `rs_ordpay`, with their tender panel (`pointpay`), and the change display
// `rs_paydisplay`. A payment screen writes no table: it hands its values back to its sales screen.

#include "base/decimal.h"
#include "libs/touch.h"

#include <utility>
#include <vector>

class QGridLayout;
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
    // Bill: the tenders pay the amount due, total less discount less deposit, the discount fixed.
    // Deposit: the tenders pay the deposit typed here; the discount can be changed as a rate or an amount.
    enum Kind { Bill, Deposit };
    PayScreen(Counter& c, const QString& number, const QString& staff, Decimal total, const Payment& in,
              QWidget* parent = nullptr)
        : PayScreen(c, Bill, number, staff, total, in, parent) {}
    PayScreen(Counter& c, Kind kind, const QString& number, const QString& staff, Decimal total, const Payment& in,
              QWidget* parent = nullptr);
    // 1 paid, -1 back; the variables as the screen assigned them.
    int outcome() const { return outcome_; }
    const Payment& payment() const { return out_; }

    void select(int tender); // 1 or 2
    // The field the keys act on: "TXTPAID1_AMT", "TXTPAID2_AMT", and on the deposit screen also
    // "TXTDISC_RATE", "TXTDISC_AMT" and "TXTDEPOSIT_AMT".
    void selectField(const QString& focus);
    const QString& focusField() const { return focus_; }
    void press(const QString& key);
    void touchPayType(const QString& name);
    void pay(int receipt);
    void back();
    void pageTypes(int step);

    QLineEdit* tenderType(int t) const { return t == 1 ? type1_ : type2_; }
    QLineEdit* tenderAmount(int t) const { return t == 1 ? paid1_ : paid2_; }
    QLineEdit* due() const { return payAmt_; }
    QLineEdit* total() const { return totalBox_; }
    QLineEdit* discountRate() const { return rateBox_; }
    QLineEdit* discountAmount() const { return discAmtBox_; }
    QLineEdit* deposit() const { return depositBox_; }
    QLineEdit* change() const { return settle_; }
    QPushButton* typeButton(int i) const { return typeButtons_[i]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void calc();
    void calcDiscount();
    void assign();
    Decimal amountDue() const;
    // What the tenders pay: the amount due, or on the deposit screen the deposit.
    Decimal target() const;
    Decimal depositAmount() const;
    QLineEdit* selected() const;
    bool within(const QString& text) const;
    QLineEdit* addField(QGridLayout* g, int row, const QString& caption, const QString& name, int span = 3);

    Kind kind_;
    Decimal total_, discAmt_, discRate_, deposit_;
    Payment in_, out_;
    QString focus_;
    bool selOnEntry_ = false;
    int outcome_ = -1;
    int typePage_ = 0;
    bool shownOnPole_ = false;
    QLineEdit *type1_, *paid1_, *type2_, *paid2_, *payAmt_, *settle_;
    QLineEdit *totalBox_ = nullptr, *rateBox_ = nullptr, *discAmtBox_ = nullptr, *depositBox_ = nullptr;
    std::vector<TouchButton*> typeButtons_;
};

class ChangeDisplay : public CounterForm {
    Q_OBJECT
public:
    ChangeDisplay(Counter& c, Decimal amount, Decimal tendered, Decimal change, QWidget* parent = nullptr);

protected:
    void captionsTaken() override;

private:
    std::vector<std::pair<QLabel*, QLabel*>> amounts_; // caption, amount
};

} // namespace orl::fc
