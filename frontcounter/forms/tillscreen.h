#pragma once
// The design of the counter's two sales screens, the take-away screen and the customer order screen:
// number, staff and member boxes, the code box, the line list with its keypads and delete buttons,
// the menu touch panel, the maintenance bar, reset, lock, minimise and leave. A screen states its
// names, title and line columns and supplies its own steps (code entry, the keypads' rules, storing).
// States: 1 a new document, 2 a stored document being changed, 3 idle.

#include "forms/payment.h"
#include "libs/touch.h"
#include "rules/bills.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;

namespace orl::fc {

class MenuPanel;
class IdleTimer;
struct MenuItemButton;

// The live lines as the line list shows them, in the columns the screen declares.
class TillLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The take-away screen's columns are the first six, in this order.
    enum Column { Name, Qty, Price, Discount, Amount, Delete, NameWithUnit, Stock, UnitPrice, DiscountMask };
    TillLinesModel(std::vector<bills::Line>& lines, std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , lines_(lines)
        , columns_(std::move(columns)) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Column kind(int column) const { return columns_.at(column); }
    int columnOf(Column c) const;
    // After lines were added or deleted.
    void rebuild();
    // After the line at `index` changed.
    void lineChanged(int index);
    int lineAt(int row) const { return row >= 0 && row < int(rows_.size()) ? rows_[row] : -1; }
    int rowOf(int index) const;
    void setCurrent(int index);

private:
    std::vector<bills::Line>& lines_;
    std::vector<Column> columns_;
    std::vector<int> rows_;
    int current_ = -1;
};

// What a sales screen declares.
struct TillDesign {
    QString objectName, formName, title;
    QString commitCaption; // the main action: "結帳", "落訂"
    std::vector<TillLinesModel::Column> columns;
    std::vector<int> columnWidths; // of every column but the first, which stretches
    QString listName;              // the line list's accessible name
    bool Counter::*priceSwitch;    // the approve switch that opens the price and discount cells
};

class TillScreen : public CounterForm {
    Q_OBJECT
public:
    ~TillScreen() override;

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
    QLabel* title() const { return title_; }
    QPushButton* button(const QString& objectName) const;

    // The actions, as the screen's buttons run them.
    virtual void enterCode(const QString& text) = 0;
    void addItem(const MenuItemButton& item, Decimal qty = Decimal::fromInt(1));
    void addQuantity(Decimal qty);
    void touchCell(int row, int column);
    void pickMember();
    void clearMember();
    bool cancelChanges(bool ask = true);
    void reset();
    void leave(const QString& action = QStringLiteral("EXIT"));
    void tick();

protected:
    TillScreen(Counter& c, const TillDesign& d, QWidget* parent);

    // The screen's own steps.
    virtual void newDocument() = 0;
    virtual void commitDocument() = 0;
    virtual void showDocument() = 0;
    virtual void changeDocument() = 0;
    virtual void cancelDocument() = 0;
    virtual void itemTouched(const MenuItemButton& item) { addItem(item); }
    // What the quantity keypad opens with for a line: a reading (the take-away screen's scale) and a caption.
    struct QuantityPreset {
        std::optional<Decimal> value;
        QString item;
    };
    virtual QuantityPreset quantityPreset(int index) = 0;
    virtual void editDiscount(int index) = 0;
    // The line's quantity from the number keypad (0 leaves it), its price from the amount keypad.
    void editQuantity(int index);
    void editPrice(int index);
    // The signed-on cashier holds the screen's approve switch for prices and discounts.
    bool priceAllowed() const;
    // A line added by the panel or raised by a quantity preset gets its amount here.
    virtual void recompute(bills::Line& l, int places) = 0;
    // After the enabling of state `s` (the common controls are done).
    virtual void stateChanged(int) {}
    // After the screen was emptied by a cancel or reset.
    virtual void cleared() {}
    // After the timer's menu reload.
    virtual void reloaded() {}
    // When the screen becomes the active window again: a new document shows the signed-on cashier.
    virtual void activated();

    void setState(int s);
    // Starts a new document: state 1, everything emptied, the staff the signed-on cashier.
    void startNew();
    // Empties lines, number, staff, member and payment values.
    void clearDocument();
    void loadDocument(const bills::Bill& b);
    // The payment values handed to the payment screen, and taken back from it whatever it returned.
    Payment payment() const;
    void takePayment(const Payment& p);
    void select(int index);
    void refreshLines();
    // Every change of a line goes through these, which keep the keypads' bounds on every path and refuse
    // (a Refusal, shown by the guard) a line or bill whose amount would pass what the stored fields hold;
    // a refused change leaves the line as it was.
    void checkAmount(const bills::Line& changed, int index) const;
    // Line `index` changed by `change`, its amount worked out again to `places` decimals.
    void changeLine(int index, const std::function<void(bills::Line&)>& change, int places);
    // Line `index` raised by `qty`; false (nothing changed) when its quantity would pass the keypads' bound.
    bool raiseLine(int index, Decimal qty, int places);
    // A new line, its amount already worked out, becomes the current one.
    void appendLine(const bills::Line& l);
    // A code typed into the code box without Enter belongs to this document: it is taken (or, found
    // nowhere, cleared) before the main action works out the amount due or holds the bill.
    void takeCodeBox();
    bool hasLiveLines() const;
    // The first live line of that goods code, or -1.
    int liveLineOf(const QString& code) const;
    TouchButton* makeButton(const QString& caption, const QString& name, std::function<void()> f);

    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    int opcode_ = 3;
    QString returnValue_;
    bills::Header header_;
    std::vector<bills::Line> lines_;
    int current_ = -1;
    Decimal oldTotAmt_, oldDiscRate_, oldDepositAmt_;

    TillLinesModel* model_;
    MenuPanel* panel_;
    QLabel* title_;
    QLineEdit *number_, *staff_, *member_, *barcode_;
    QTableView* grid_;
    QHBoxLayout* actionRow_; // 重設選單 ... the main action
    QHBoxLayout* bottomRow_; // ... 鎖定系統, 前台收藏, 離開
    IdleTimer* timer_;
    bool Counter::*priceSwitch_;
};

} // namespace orl::fc
