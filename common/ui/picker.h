#pragma once
// The picker template (`select_vendor` and its kin): a list of one table that the user narrows and
// positions, and the key of the chosen row handed back as the dialog's result. The find box positions,
// the filter restricts (every word, literal, letter case counting), a header click orders. Whenever a
// row becomes current its key becomes the result at once, so F12 hands back the row last current;
// "Y 確定" the current row; "Q 離開" an empty text.

#include "store/table.h"
#include "ui/appform.h"
#include "ui/listgrid.h"

class QLineEdit;

namespace orl::ui {

struct PickerColumn {
    QString caption;
    QString column;
    QString order; // the key column a header click orders by; empty: the header does not order
    Kind kind = Kind::Text;
    int width = 0;
};

struct PickerSetup {
    QString name;
    QString caption;
    QString table;
    std::vector<PickerColumn> columns; // the first column's order is the first order
    QString key;                       // the column handed back
    int keyWidth = 20;                 // the key's stored width, to which the filter pads it
    QString nameColumn;                // the text the filter reads after the key
    bool spacedColons = false;         // "檢索 :" rather than "檢索:"
};

class PickerForm : public AppForm {
    Q_OBJECT
public:
    PickerForm(const FormContext& ctx, PickerSetup setup);

    Table& table() { return table_; }
    ListGrid* grid() const { return grid_; }
    QLineEdit* findEdit() const { return find_; }
    QLineEdit* filterEdit() const { return filter_; }
    QLineEdit* indexLabel() const { return index_; }
    QAbstractButton* okButton() const;
    QAbstractButton* quitButton() const;
    QString chosen() const { return result().toString(); }

    void choose();
    void quit();

protected:
    QWidget* initialFocus() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void takeCurrent();
    void orderBy(int column);
    void applyFilter();

    PickerSetup setup_;
    Table table_;
    ListGrid* grid_;
    QLineEdit* find_;
    QLineEdit* filter_;
    QLineEdit* index_;
    QAbstractButton* ok_;
    QAbstractButton* quit_;
    QString filterText_;
    int orderColumn_ = 0;
};

} // namespace orl::ui
