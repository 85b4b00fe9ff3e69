#pragma once
// The counter cash-sales memo (`ar_invoice`): goods by code, barcode, picker or scale, quantity-break
// prices, the member's discount, two tenders and the change on the pole display; its save draws the
// number, stores and posts it, then gives the receipt and opens the drawer.

#include "forms/trading/tradeform.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orl::office {

class MemoForm : public TradeForm {
    Q_OBJECT
public:
    explicit MemoForm(const ui::FormContext& ctx);

    QLineEdit* qtyBox() const { return qty_; }
    QLineEdit* barcodeBox() const { return barcode_; }
    QLineEdit* searchBox() const { return search_; }
    QComboBox* searchField() const { return searchField_; }
    QPushButton* weightButton() const { return weight_; }

    // A goods code or barcode from the barcode box: a new line or more of the same goods.
    void scan(const QString& text);
    // The scale's weight into the current line.
    void readWeight();
    // The quick search of the list: the chosen field contains the text, within the memos.
    void search();

    void add() override;
    void edit() override;
    void cancel() override;
    void print() override;
    void refreshForm() override;

protected:
    void fillNew(Table& t) override;
    void lineEdited(ui::LinesModel& m, int row, const QString& column) override;
    void linesChanged() override;
    void stored(const documents::Saved& s, bool wasNew) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void pickGoods();
    void memberChosen();
    void price(int row);
    void recompute();
    void clearPole();
    QString baseFilter() const;

    QLineEdit* qty_;
    QLineEdit* barcode_;
    QPushButton* pick_;
    QPushButton* weight_;
    QLineEdit* search_;
    QComboBox* searchField_;
    bool approve_;
};

ui::AppForm* makeMemos(const ui::FormContext& ctx);

} // namespace orl::office
