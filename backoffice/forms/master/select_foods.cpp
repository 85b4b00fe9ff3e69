/*
 * Lets the user choose an item from a two-level menu, groups on the left and the items of the
 * current group on the right. Moving in the group list, searching and resetting all lead to
 * showItems(), which rebuilds the item filter from the current group and limit_. The answer is a
 * list of three strings, group name, item code and item name, which foodChoice() unpacks.
 */
#include "forms/master/select_foods.h"

#include "store/search.h"
#include "ui/languages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orl::ui;

namespace orl::office {

SelectFoodsForm::SelectFoodsForm(const FormContext& ctx)
    : AppForm(ctx, {"SELECT_FOODS", "選擇產品", true})
    , groupTable_(ctx.station.db, QStringLiteral("foodmenu"))
    , itemTable_(ctx.station.db, QStringLiteral("fsubmnu")) {
    // Set before anything else, so a form closed without either button still answers with three
    // empty strings.
    setResult(QStringList{QString(), QString(), QString()});
    groupTable_.setOrder({QStringLiteral("orderno")});
    itemTable_.setOrder({});
    groups_ = new ListGrid(groupTable_, {{"組別", "name"}}, body());
    groups_->setObjectName(QStringLiteral("grdgroup"));
    items_ = new ListGrid(itemTable_, {{"產品編號", "code", Kind::Text, 2, 110}, {"產品名稱", "name"}}, body());
    items_->setObjectName(QStringLiteral("grditem"));
    auto* lists = new QHBoxLayout;
    lists->addWidget(groups_, 2);
    lists->addWidget(items_, 3);
    groups_->setMinimumSize(200, 320);
    items_->setMinimumSize(320, 320);

    const QString lang = ctx.station.lang;
    auto* searchRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("搜尋(編號, 名稱):"), body());
    label->setObjectName(QStringLiteral("lblsearch"));
    search_ = new QLineEdit(body());
    search_->setObjectName(QStringLiteral("txtsearch"));
    search_->setAccessibleName(label->text());
    label->setBuddy(search_);
    find_ = new QPushButton(InLanguages{"&F 搜尋", "&Find", "&F 搜寻"}.in(lang), body());
    find_->setObjectName(QStringLiteral("cmdfind"));
    reset_ = new QPushButton(InLanguages{"&R 重設", "&Reset", "&R 重设"}.in(lang), body());
    reset_->setObjectName(QStringLiteral("cmdreset"));
    searchRow->addWidget(label);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(find_);
    searchRow->addWidget(reset_);

    ok_ = new QPushButton(QStringLiteral("&Y 確定"), body());
    ok_->setObjectName(QStringLiteral("cmdok"));
    quit_ = new QPushButton(QStringLiteral("&Q 離開"), body());
    quit_->setObjectName(QStringLiteral("cmdquit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(quit_);

    bodyLayout()->addLayout(lists, 1);
    bodyLayout()->addLayout(searchRow);
    bodyLayout()->addLayout(buttons);
    closeButton()->hide();

    connect(groups_, &ListGrid::moved, this, &SelectFoodsForm::showItems);
    // Whichever header is clicked, the groups go back to menu order and to the first group. The
    // items have to be refilled by hand, since the current group may have changed.
    connect(groups_, &ListGrid::headerChosen, this, [this](int) {
        groupTable_.setOrder({QStringLiteral("orderno")});
        guard([&] { groupTable_.first(); }, QStringLiteral("errmsg.data_lost"));
        groups_->reload();
        showItems();
    });
    // Double-clicking goes through the OK button, so the result is put together in one place.
    connect(items_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid())
            ok_->click();
    });
    connect(find_, &QPushButton::clicked, this, [this] { limit(search_->text().trimmed()); });
    connect(reset_, &QPushButton::clicked, this, [this] { limit(QString()); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // A group without a current item is still a valid answer: the group name is returned with
        // an empty code and name. Callers that need an item must test the code.
        const bool item = itemTable_.hasRow();
        setResult(QStringList{groupTable_.hasRow() ? groupTable_.text("name") : QString(),
                              item ? itemTable_.text("code") : QString(), item ? itemTable_.text("name") : QString()});
        limit_.clear();
        done(QDialog::Accepted);
    });
    // Leaving also ends with Accepted, so the dialog code does not tell a choice from none; the
    // empty strings do.
    connect(quit_, &QPushButton::clicked, this, [this] {
        setResult(QStringList{QString(), QString(), QString()});
        limit_.clear();
        done(QDialog::Accepted);
    });

    // The opener may pass a group name to start on.
    const QString start = argument().toString();
    guard(
        [&] {
            groupTable_.first();
            // The first group of that name in menu order, or the first group.
            if (!start.isEmpty()) {
                // The return leaves only the lambda, with the table standing on the group found;
                // the lists are still filled below. If no name matches, the loop has run past the
                // last group, hence the second first().
                for (bool more = groupTable_.hasRow(); more; more = groupTable_.next())
                    if (groupTable_.text("name") == start)
                        return;
                groupTable_.first();
            }
        },
        QStringLiteral("errmsg.data_lost"));
    groups_->reload();
    showItems();
    setMinimumWidth(600);
}

void SelectFoodsForm::showItems() {
    // The items of the current group in table order, under the search limit in force.
    QString where = QStringLiteral("unicode = ?");
    // Group and items are joined by the value of their unicode fields, passed as a parameter and
    // not written into the condition.
    QVariantList params{groupTable_.hasRow() ? groupTable_.text("unicode") : QString()};
    const search::Condition c = search::inAnyIgnoringCase({QStringLiteral("code"), QStringLiteral("name")}, limit_);
    // With no search text there may be no condition to add, and the whole group is listed.
    if (!c.where.isEmpty()) {
        where += QStringLiteral(" AND ") + c.where;
        // Parameters are matched to the question marks by position, so the group's value must stay
        // ahead of those of the search.
        params += c.params;
    }
    itemTable_.setFilter(where, params);
    guard([&] { itemTable_.first(); }, QStringLiteral("errmsg.data_lost"));
    items_->reload();
}

// The limit outlives a change of group: after a search for "tea", moving to another group lists
// only its items matching "tea", until the search is reset.
void SelectFoodsForm::limit(const QString& text) {
    limit_ = text;
    showItems();
}

} // namespace orl::office
