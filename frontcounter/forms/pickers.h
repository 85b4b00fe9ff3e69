#pragma once
// The counter's pickers: discount presets (`pointfdisc`), settled bills of today and yesterday
// (`select_rsinvoice`), held bills (`select_rshinvoice`) and members (`customer_sel`).

#include "base/decimal.h"
#include "libs/touch.h"
#include "store/locks.h"
#include "store/record.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace orl::fc {

class DiscountPicker : public CounterForm {
    Q_OBJECT
public:
    DiscountPicker(Counter& c, QWidget* parent = nullptr);
    // A rate chosen (0 for "沒有折扣"), or nothing for "不選擇".
    std::optional<Decimal> choice() const { return choice_; }
    QString chosenName() const { return name_; }
    void page(int step);
    int currentPage() const { return page_; }
    QPushButton* preset(int i) const { return buttons_[i]; }

private:
    int page_ = 0;
    std::vector<TouchButton*> buttons_;
    std::vector<Decimal> values_;
    std::optional<Decimal> choice_;
    QString name_;
};

// The picker of stored documents by number: settled bills of today and yesterday (`select_rsinvoice`),
// or every open customer order (`select_rsorder`), narrowed by a number typed on its keypad.
class InvoicePicker : public CounterForm {
    Q_OBJECT
public:
    enum Source { RecentBills, OpenOrders };
    InvoicePicker(Counter& c, QWidget* parent = nullptr)
        : InvoicePicker(c, RecentBills, parent) {}
    InvoicePicker(Counter& c, Source source, QWidget* parent = nullptr);
    QString number() const { return number_; } // g_rtn
    QString key() const { return key_; }       // myunicode
    QLineEdit* search() const { return search_; }
    QTableWidget* list() const { return list_; }
    void press(const QString& key);
    void sortAscending();
    void choose();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void captionsTaken() override;

private:
    void fill();
    void follow();
    struct Row {
        QString refno, unicode;
    };
    std::vector<Row> all_;
    QLineEdit *search_, *index_;
    QTableWidget* list_;
    QString number_, key_;
};

class HeldPicker : public CounterForm {
    Q_OBJECT
public:
    HeldPicker(Counter& c, QWidget* parent = nullptr);
    QString key() const { return key_; }
    QTableWidget* list() const { return list_; }
    void deleteCurrent();

protected:
    void captionsTaken() override;

private:
    void fill();
    QLineEdit* index_;
    QTableWidget* list_;
    std::vector<QString> keys_;
    QString key_;
};

// The member picker: in from the bill, out only when another member is confirmed.
struct MemberChoice {
    QString code, name;
    Decimal rate;
    QDateTime billTime;
    int opcode = 1; // 1 a new bill, 2 a stored bill being changed
};

class MemberPicker : public CounterForm {
    Q_OBJECT
public:
    MemberPicker(Counter& c, const MemberChoice& in, QWidget* parent = nullptr);
    // The bill's member and rate after the visit (unchanged unless another member was confirmed).
    const MemberChoice& result() const { return out_; }
    bool confirmed() const { return confirmed_; }
    QLineEdit* phoneBox() const { return phone_; }
    QLineEdit* nameBox() const { return nameSearch_; }
    QTableWidget* members() const { return list_; }
    QTableWidget* purchases() const { return history_; }
    QLabel* messageLine() const { return message_; }
    void searchPhone();
    void searchName();
    void chooseRow(int row);
    void confirm();

private:
    void search(const QString& text, bool byPhone);
    void showRow(int row);
    MemberChoice in_, out_;
    QString chosenCode_, chosenName_;
    Decimal chosenRate_;
    bool confirmed_ = false;
    std::vector<Record> rows_;
    QLineEdit *phone_, *nameSearch_, *code_, *name_;
    QTableWidget *list_, *history_;
    QLabel* message_;
};

} // namespace orl::fc
