#pragma once
// `select_foods` ("選擇產品"): a touch-menu group and one of its items, from the committed menu tables.
// Opened with a group name it starts on the first group of that name. Its result is a FoodChoice.

#include "store/table.h"
#include "ui/appform.h"
#include "ui/listgrid.h"

class QLineEdit;
class QPushButton;

namespace orl::office {

class SelectFoodsForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit SelectFoodsForm(const ui::FormContext& ctx);

    ui::ListGrid* groupList() const { return groups_; }
    ui::ListGrid* itemList() const { return items_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* quitButton() const { return quit_; }

private:
    void showItems();
    void limit(const QString& text);

    Table groupTable_;
    Table itemTable_;
    ui::ListGrid* groups_;
    ui::ListGrid* items_;
    QLineEdit* search_;
    QPushButton* find_;
    QPushButton* reset_;
    QPushButton* ok_;
    QPushButton* quit_;
    QString limit_;
};

} // namespace orl::office
