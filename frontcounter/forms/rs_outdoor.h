#pragma once
// The take-away sales screen `rs_outdoor` (form name RS_INVOICE): lines from the touch menu, the code
// box, weight barcodes and the scale; keypads and presets on the line cells; members; settle, change
// and cancel of a bill; hold and recall. Its state: 1 new bill, 2 change of a settled bill, 3 idle.

#include "forms/payment.h"
#include "libs/touch.h"
#include "rules/bills.h"
#include "store/locks.h"

#include <QAbstractTableModel>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace orl::fc {

class MenuPanel;
struct MenuItemButton;

// The bill's live lines as the line list shows them.
class LinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Qty, Price, Discount, Amount, Delete };
    explicit LinesModel(std::vector<bills::Line>& lines, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , lines_(lines) {}
    int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 6; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // After lines were added or deleted.
    void rebuild();
    // After the line at `index` changed.
    void lineChanged(int index);
    int lineAt(int row) const { return row >= 0 && row < int(rows_.size()) ? rows_[row] : -1; }
    int rowOf(int index) const;
    void setCurrent(int index);

private:
    std::vector<bills::Line>& lines_;
    std::vector<int> rows_;
    int current_ = -1;
};

class SalesScreen : public CounterForm {
    Q_OBJECT
public:
    SalesScreen(Counter& c, QWidget* parent = nullptr);
    ~SalesScreen() override;

    int state() const { return opcode_; }
    QString action() const { return returnValue_; }
    const std::vector<bills::Line>& lines() const { return lines_; }
    int currentLine() const { return current_; }
    const bills::Header& header() const { return header_; }
    MenuPanel* panel() const { return panel_; }
    QLineEdit* codeBox() const { return barcode_; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* staffBox() const { return staff_; }
    QLineEdit* memberBox() const { return member_; }
    QTableView* lineList() const { return grid_; }
    QPushButton* button(const QString& objectName) const;

    // The screen's actions, as its buttons run them.
    void newBill();
    void enterCode(const QString& text);
    void addItem(const MenuItemButton& item, Decimal qty = Decimal::fromInt(1));
    void addQuantity(Decimal qty);
    void touchCell(int row, int column);
    void pickMember();
    void clearMember();
    void settle();
    void holdOrRecall();
    void showBill();
    void changeBill();
    void cancelBill();
    bool cancelChanges(bool ask = true);
    void reset();
    void leave();
    void tick();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setState(int s);
    void clearBill();
    void loadBill(const bills::Bill& b);
    void select(int index);
    void refreshLines();
    void recompute(bills::Line& l, int places);
    // Throws a Refusal when line `index` (-1: a new line) changed to `changed` would give the line or
    // the bill an amount past what the stored fields hold.
    void checkAmount(const bills::Line& changed, int index) const;
    // Line `index` raised by `qty` (1 decimal); false when its quantity would pass the keypads' bound.
    bool raise(int index, Decimal qty);
    void append(bills::Line l, int places);
    void takeCodeBox();
    void hold();
    void recall();
    void releaseHeld();
    QString pickSettled(QString* key);

    int opcode_ = 3;
    QString returnValue_;
    bills::Header header_;
    std::vector<bills::Line> lines_;
    int current_ = -1;
    Decimal oldTotAmt_, oldDiscRate_, oldDepositAmt_;
    QString oldOrderNo_;
    QString heldKey_; // rhs_unicode
    RecordLocks heldLocks_;

    LinesModel* model_;
    MenuPanel* panel_;
    QLineEdit *number_, *staff_, *member_, *barcode_;
    QTableView* grid_;
    QPushButton* holdButton_;
    IdleTimer* timer_;
};

} // namespace orl::fc
