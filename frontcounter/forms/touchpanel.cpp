/*
 * Fills three banks of buttons from the menu tables and reports touches by signal. A button's
 * index is the link to its data: position i in a button vector belongs to position i in
 * `groupKeys_`, `itemData_` or `qtyValues_`, so captions and data must change together. Loading a
 * group page normally touches its first group, which in turn loads that group's first item page.
 * Paging, group touches and reload() all read the database, while item and quantity touches use
 * only what is already loaded.
 */
#include "forms/touchpanel.h"

#include "libs/counter.h"
#include "rules/touchmenu.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orl::fc {

MenuPanel::MenuPanel(Counter& c, QWidget* parent)
    : QWidget(parent)
    , c_(c) {
    setObjectName(QStringLiteral("pointselect1"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* groupGrid = new QGridLayout;
    groupGrid->setSpacing(8);
    // Fourteen buttons in four columns end at row 3, column 1, which leaves columns 2 and 3 of
    // that row for the page keys.
    for (int i = 0; i < 14; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("cmdmenu%1").arg(i + 1));
        b->setProperty("role", "group");
        connect(b, &QPushButton::clicked, this, [this, i] { guard(c_, this, [&] { touchGroup(i); }); });
        groupGrid->addWidget(b, i / 4, i % 4);
        groups_.push_back(b);
    }
    auto* gUp = new TouchButton(QStringLiteral("上頁"));
    gUp->setObjectName(QStringLiteral("cmdmenuup"));
    gUp->setProperty("role", "page");
    auto* gDown = new TouchButton(QStringLiteral("下頁"));
    gDown->setObjectName(QStringLiteral("Cmdbutton1"));
    gDown->setProperty("role", "page");
    // Paging up from page 1 asks for page 0, which loadGroups() raises to 1, so the first page is
    // simply loaded again.
    connect(gUp, &QPushButton::clicked, this, [this] { guard(c_, this, [this] { loadGroups(groupPage_ - 1); }); });
    connect(gDown, &QPushButton::clicked, this, [this] { guard(c_, this, [this] { loadGroups(groupPage_ + 1); }); });
    groupGrid->addWidget(gUp, 3, 2);
    groupGrid->addWidget(gDown, 3, 3);
    v->addLayout(groupGrid, 4);

    auto* mid = new QHBoxLayout;
    groupName_ = new QLabel(QStringLiteral("--------"));
    groupName_->setObjectName(QStringLiteral("Applabel2"));
    groupName_->setProperty("role", "groupname");
    clock_ = new QLabel(QStringLiteral("----"));
    clock_->setObjectName(QStringLiteral("lbldatetime"));
    clock_->setProperty("role", "faint");
    mid->addWidget(groupName_, 1);
    mid->addWidget(clock_);
    v->addLayout(mid);

    auto* itemRow = new QHBoxLayout;
    itemRow->setSpacing(8);
    auto* itemGrid = new QGridLayout;
    itemGrid->setSpacing(8);
    for (int i = 0; i < 24; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("cmdfood%1").arg(i + 1));
        b->setProperty("role", "item");
        connect(b, &QPushButton::clicked, this, [this, i] {
            // A stopped or empty button sends no item but still emits touched(), so the host gets
            // its focus back either way.
            const MenuItemButton& it = itemData_[i];
            if (it.stop || items_[i]->text().isEmpty()) {
                emit touched();
                return;
            }
            emit itemTouched(it);
            emit touched();
        });
        itemGrid->addWidget(b, i / 4, i % 4);
        items_.push_back(b);
    }
    itemRow->addLayout(itemGrid, 4);
    auto* itemPages = new QVBoxLayout;
    auto* iUp = new TouchButton(QStringLiteral("上頁"));
    iUp->setObjectName(QStringLiteral("cmdfoodup"));
    iUp->setProperty("role", "page");
    auto* iDown = new TouchButton(QStringLiteral("下頁"));
    iDown->setObjectName(QStringLiteral("cmdfooddn"));
    iDown->setProperty("role", "page");
    // `groupKey_` is read at the time of the click, so the page keys follow whichever group was
    // touched last.
    connect(iUp, &QPushButton::clicked, this,
            [this] { guard(c_, this, [this] { loadItems(itemPage_ - 1, groupKey_); }); });
    connect(iDown, &QPushButton::clicked, this,
            [this] { guard(c_, this, [this] { loadItems(itemPage_ + 1, groupKey_); }); });
    itemPages->addWidget(iUp);
    itemPages->addWidget(iDown);
    itemRow->addLayout(itemPages);
    v->addLayout(itemRow, 6);

    auto* qtyRow = new QHBoxLayout;
    qtyRow->setSpacing(4);
    for (int i = 0; i < 9; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("Cmdqty%1").arg(i + 1));
        b->setProperty("role", "qty");
        connect(b, &QPushButton::clicked, this, [this, i] { emit quantityTouched(qtyValues_[i]); });
        qtyRow->addWidget(b);
        qtys_.push_back(b);
    }
    auto* qUp = new TouchButton(QStringLiteral("上頁"));
    qUp->setObjectName(QStringLiteral("Cmdbutton2"));
    qUp->setProperty("role", "page");
    auto* qDown = new TouchButton(QStringLiteral("下頁"));
    qDown->setObjectName(QStringLiteral("Cmdbutton3"));
    qDown->setProperty("role", "page");
    connect(qUp, &QPushButton::clicked, this, [this] { guard(c_, this, [this] { loadQuantities(qtyPage_ - 1); }); });
    connect(qDown, &QPushButton::clicked, this, [this] { guard(c_, this, [this] { loadQuantities(qtyPage_ + 1); }); });
    qtyRow->addWidget(qUp);
    qtyRow->addWidget(qDown);
    v->addLayout(qtyRow, 1);

    // The vectors get their full size before the first load, because the loads assign by index. A
    // single space stands for a position without a group.
    groupKeys_.assign(14, QStringLiteral(" "));
    itemData_.assign(24, {});
    qtyValues_.assign(9, {});
    loadGroups(1);
    loadQuantities(1);
}

// Each load reads everything it shows before it changes anything: a read that fails leaves the panel as it was.
void MenuPanel::loadGroups(int page, bool noTouch) {
    // With 30 groups, page 3 starts at index 28 and shows two; page 4 would start at 42 and is
    // refused. An empty table is refused even for page 1.
    const int wanted = std::max(1, page);
    auto rows = touchmenu::groups(c_.db());
    const int first = (wanted - 1) * 14;
    if (int(rows.size()) <= first)
        return; // past the last page nothing changes: no group is touched and the stamp is not renewed
    groupPage_ = wanted;
    for (int i = 0; i < 14; ++i) {
        const bool has = first + i < int(rows.size());
        groups_[i]->setCaption(has ? rows[first + i].name : QString());
        groupKeys_[i] = has ? rows[first + i].key : QStringLiteral(" ");
        groups_[i]->setProperty("blank", !has);
        // Compared by key and not by position, so the mark stays on the right group when a reload
        // finds it in another place.
        groups_[i]->setProperty("chosen", has && rows[first + i].key == groupKey_);
        repolish(groups_[i]);
    }
    c_.lastMenuLoad = c_.now();
    // Turning a page selects its first group so that the items match the page. reload() suppresses
    // this to keep the group the cashier is in.
    if (!noTouch)
        touchGroup(0);
}

// The items are read before the heading, key or marks change, so a failed read cannot leave one
// group's name above another's items. A disabled or empty button changes nothing but still emits
// touched().
void MenuPanel::touchGroup(int i) {
    if (groups_[i]->isEnabled() && !groups_[i]->text().isEmpty()) {
        int page = 1;
        auto items = readItems(page, groupKeys_[i]);
        // Painting is held back so that heading, marks and items appear in one step.
        setUpdatesEnabled(false);
        groupName_->setText(groups_[i]->text());
        groupKey_ = groupKeys_[i];
        for (int k = 0; k < 14; ++k) {
            groups_[k]->setProperty("chosen", k == i);
            repolish(groups_[k]);
        }
        showItems(page, items);
        setUpdatesEnabled(true);
    }
    emit touched();
}

// Changes no member and no widget, which lets callers read first and show later. The result has 24
// entries however few rows there are, as showItems() relies on; the rest keep an empty caption and
// become blank buttons.
std::vector<MenuItemButton> MenuPanel::readItems(int& page, const QString& groupKey) const {
    auto rows = touchmenu::items(c_.db(), groupKey);
    const int first = touchmenu::pageStart(page, 24, int(rows.size()));
    std::vector<MenuItemButton> out(24);
    for (int i = 0; i < 24 && first + i < int(rows.size()); ++i) {
        const touchmenu::Item& row = rows[first + i];
        MenuItemButton& it = out[i];
        it.prodCode = row.code;
        it.prodName = row.name;
        it.caption = row.name;
        // An item whose goods record is not found keeps its name on the button but is stopped, so
        // a touch does not send it. The unit goes into the caption only; `prodName` stays plain
        // for the host.
        if (auto g = touchmenu::goodsByCode(c_.db(), row.code)) {
            it.price = g->price;
            it.unit = g->unit;
            it.unitQty = g->unitQty;
            if (g->byWeight)
                it.caption += QLatin1Char('(') + g->unit.trimmed() + QLatin1Char(')');
        } else {
            it.stop = true;
        }
    }
    return out;
}

// Page number, data and captions are replaced together, since the click handler checks the
// button's text and then sends `itemData_` of the same index.
void MenuPanel::showItems(int page, const std::vector<MenuItemButton>& items) {
    itemPage_ = page;
    for (int i = 0; i < 24; ++i) {
        itemData_[i] = items[i];
        items_[i]->setCaption(items[i].caption);
        items_[i]->setProperty("blank", items[i].caption.isEmpty());
        items_[i]->setProperty("stop", items[i].stop);
        repolish(items_[i]);
    }
}

// Neither `groupKey_` nor the heading follows `groupKey` here; touchGroup() is the one that
// changes the group.
void MenuPanel::loadItems(int page, const QString& groupKey) {
    auto items = readItems(page, groupKey);
    showItems(page, items);
}

// pageStart() may correct `page`, so `qtyPage_` is set after it and from the corrected value.
void MenuPanel::loadQuantities(int page) {
    auto rows = touchmenu::quantityPresets(c_.db());
    const int first = touchmenu::pageStart(page, 9, int(rows.size()));
    qtyPage_ = page;
    for (int i = 0; i < 9; ++i) {
        const bool has = first + i < int(rows.size());
        qtys_[i]->setCaption(has ? rows[first + i].name : QString());
        qtyValues_[i] = has ? rows[first + i].value : Decimal();
        qtys_[i]->setProperty("blank", !has);
        repolish(qtys_[i]);
    }
}

void MenuPanel::reload() {
    // Items are read first, into locals, and loadGroups() does its own read before it changes
    // anything. A failure of either read thus leaves both banks as they were. Reading the items
    // after loadGroups() would break that.
    int page = itemPage_;
    auto items = readItems(page, groupKey_);
    loadGroups(groupPage_, true);
    showItems(page, items);
}

} // namespace orl::fc
