#pragma once
// The menu touch panel (`pointselect`): 14 group buttons, 24 item buttons of the chosen group and
// 9 quantity buttons, each bank paged by "上頁" and "下頁". It reads the menu tables and leaves what a
// touch means to its host.

#include "base/decimal.h"
#include "libs/touch.h"

#include <QWidget>

class QLabel;

namespace orl::fc {

struct MenuItemButton {
    QString prodCode, prodName, unit;
    QString caption; // the name, with the unit of goods sold by weight
    Decimal price, unitQty;
    bool stop = false;
};

class MenuPanel : public QWidget {
    Q_OBJECT
public:
    MenuPanel(Counter& c, QWidget* parent = nullptr);

    void loadGroups(int page, bool noTouch = false);
    void loadItems(int page, const QString& groupKey);
    void loadQuantities(int page);
    // The 60-second reload: the same group page and item page, read again.
    void reload();

    int groupPage() const { return groupPage_; }
    int itemPage() const { return itemPage_; }
    int qtyPage() const { return qtyPage_; }
    const QString& groupKey() const { return groupKey_; }
    QLabel* clock() const { return clock_; }
    QPushButton* groupButton(int i) const { return groups_[i]; }
    QPushButton* itemButton(int i) const { return items_[i]; }
    QPushButton* qtyButton(int i) const { return qtys_[i]; }
    const MenuItemButton& item(int i) const { return itemData_[i]; }

signals:
    void itemTouched(const orl::fc::MenuItemButton& item);
    void quantityTouched(orl::Decimal qty);
    void touched(); // after every group or item touch: the host puts the focus into its code box

private:
    void touchGroup(int i);
    // `page` comes back as the page shown: the last one when it lies beyond.
    std::vector<MenuItemButton> readItems(int& page, const QString& groupKey) const;
    void showItems(int page, const std::vector<MenuItemButton>& items);
    Counter& c_;
    int groupPage_ = 0, itemPage_ = 0, qtyPage_ = 0;
    QString groupKey_;
    QLabel* groupName_;
    QLabel* clock_;
    std::vector<TouchButton*> groups_, items_, qtys_;
    std::vector<QString> groupKeys_;
    std::vector<MenuItemButton> itemData_;
    std::vector<Decimal> qtyValues_;
};

} // namespace orl::fc
