#pragma once
// The touch-menu editor `foodmenu` ("前台貨品排版設定"): the groups of the front counter's menu on page 1,
// a group with its items on page 2, moves of groups and items, the move tool that puts an item above
// another, and the rebuild of the whole menu from the goods' categories.

#include "rules/menulayout.h"
#include "store/locks.h"
#include "ui/recordform.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace orl::ui {
class LinesGrid;
class LinesModel;
} // namespace orl::ui

namespace orl::office {

class FoodMenuForm : public ui::DocumentForm {
    Q_OBJECT
public:
    explicit FoodMenuForm(const ui::FormContext& ctx);
    ~FoodMenuForm() override;

    void add() override;
    void edit() override;
    void remove() override;
    void cancel() override;
    void save() override;
    void print() override {}
    void refreshForm() override;

    // "F 搜尋" and "R 重設" over the groups.
    void search();
    void resetSearch();
    // Page 1: the current group trades places with its neighbour in the list.
    void moveGroup(bool up);
    // Page 2: the current item trades places with its neighbour in the group.
    void moveItem(bool up);
    // "新增" and "刪除" of items, while adding or editing.
    void addItem();
    void removeItem();
    // The move tool: source and destination from the current group and item or from the menu item
    // picker; "移動位置" puts the source item above the destination item.
    struct Place {
        QString group, code, name;
    };
    void takeCurrentAs(bool source);
    void pickFor(bool source);
    void setPlace(bool source, const Place& p);
    void runMoveTool();
    // "更新產品資料": the menu from the goods' categories.
    void rebuild();

    QTableView* items() const;
    ui::LinesModel* itemsModel() const { return model_; }

    // The menu item picker's answer: group, item code and item name; nothing when left without a choice.
    using FoodPicker = std::function<std::optional<Place>(FoodMenuForm&)>;
    void setFoodPicker(FoodPicker p) { picker_ = std::move(p); }

protected:
    bool readyToClose() override;

private:
    void limit(const std::optional<std::vector<qint64>>& rows);
    void showItems();
    bool lockGroup(const QString& key, std::vector<menulayout::Item>& items);
    void releaseAll();
    bool canRearrange() const;
    QString groupKey() const;

    RecordLocks groupLocks_, itemLocks_;
    ui::LinesModel* model_;
    ui::LinesGrid* items_;
    QLineEdit* search_;
    QPushButton *find_, *reset_, *rebuild_, *groupUp_, *groupDown_;
    QPushButton *newItem_, *deleteItem_, *itemUp_, *itemDown_, *run_;
    QToolButton *goodsSearch_, *sourceFind_, *sourceTake_, *targetTake_, *targetFind_;
    QLineEdit *sourceGroup_, *sourceCode_, *sourceName_, *targetGroup_, *targetCode_, *targetName_;
    bool limited_ = false;
    FoodPicker picker_;
};

} // namespace orl::office
