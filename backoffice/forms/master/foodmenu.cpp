/*
 * Arranges the front-desk menu: groups in a list, and the items of the current group in a grid of
 * lines. Work goes two ways. Within an edit the lines are changed in memory and save() stores them
 * with the group in one transaction; while browsing, the moves, the move tool and the rebuild
 * write to the database at once. Edits and moves first take locks on the rows concerned and let
 * them go on the way out. refreshForm() and showItems() bring the screen back in line with the
 * stored rows after each step.
 */
#include "forms/master/foodmenu.h"

#include "forms/master/pickers.h"
#include "rules/presets.h"
#include "ui/accesskey.h"
#include "ui/bars.h"
#include "ui/fields.h"
#include "ui/languages.h"
#include "ui/lines.h"
#include "ui/listgrid.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using namespace orl::ui;

namespace orl::office {

namespace {

const QString groupInUse = QStringLiteral("其他使用者正在修改此組別.");

// A display box that takes neither typing nor focus; the move tool's boxes are filled through
// setPlace().
QLineEdit* shown(const QString& name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(width);
    return e;
}

// The items of the group as the lines show them, pending changes included.
std::vector<menulayout::Item> itemsOf(const LinesModel& m) {
    std::vector<menulayout::Item> out;
    for (int i = 0; i < m.rowCount(); ++i) {
        const Record& l = m.line(i);
        // A record number below zero becomes 0, so -3 gives 0 while a stored row's 17 stays 17.
        out.push_back({std::max<qint64>(l.recno(), 0), l.text(QStringLiteral("unicode")),
                       l.text(QStringLiteral("punicode")), l.text(QStringLiteral("code")),
                       l.text(QStringLiteral("name"))});
    }
    return out;
}

QToolButton* toolButton(const QString& iconName, const QString& name, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon(iconName));
    b->setIconSize(QSize(20, 20));
    b->setMinimumSize(44, 44);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // The button shows only an icon, so the tip also serves as the name given to screen readers.
    return b;
}

} // namespace

// The two lock sets cover the two tables, foodmenu for groups and fsubmnu for items. The group
// being edited is locked through lockCurrent() instead, which is why releaseAll() has three things
// to let go.
FoodMenuForm::FoodMenuForm(const FormContext& ctx)
    : DocumentForm(ctx,
                   {.name = "FOODMENU",
                    .caption = "前台貨品排版設定",
                    .table = "foodmenu",
                    .order = {"orderno"},
                    .print = {},
                    .cursor = "txtname",
                    .dateColumn = {},
                    .save = SaveStyle::Checked,
                    .offers = {true, true, true, false, false, false}},
                   QStringLiteral("A 組別列表"), QStringLiteral("B 產品資料"))
    , groupLocks_(ctx.station.folder.dataDir, QStringLiteral("foodmenu"))
    , itemLocks_(ctx.station.folder.dataDir, QStringLiteral("fsubmnu")) {
    list({{"組別名稱", "name"}, {"套餐編號", "set_code", Kind::Text, 0, 140}});
    sortOn({{0, "name"}});
    detail(Grid{{text("組別", "name").max(30).named("txtname"), text("套餐編號", "code").max(20).named("txtcode")}});
    // The group's code is its hidden second identifier.
    field(QStringLiteral("code"))->editor()->hide();
    field(QStringLiteral("code"))->label()->hide();
    bar_->printButton()->hide();
    findBox()->hide(); // this screen searches on a button, not as one types

    const ButtonSearch top = buttonSearch(station().lang, body());
    search_ = top.text;
    find_ = top.find;
    reset_ = top.reset;
    rebuild_ = accessButton(QStringLiteral("更新產品資料"), QStringLiteral("cmdrebuild"), body());
    rebuild_->setIcon(icon(QStringLiteral("save")));
    top.row->addSpacing(24);
    top.row->addWidget(rebuild_);
    bodyLayout()->insertLayout(0, top.row);

    // Page 1: the group moves under the list.
    auto* listPage = static_cast<QVBoxLayout*>(pages()->widget(0)->layout());
    // The page's layout is cast without a check, so the group buttons depend on the first page
    // being laid out in a QVBoxLayout.
    const UpDown groupMoves =
        upDownButtons(QStringLiteral("cmdgroupup"), QStringLiteral("cmdgroupdown"), pages()->widget(0));
    groupUp_ = groupMoves.up;
    groupDown_ = groupMoves.down;
    listPage->addLayout(groupMoves.row);

    // Page 2: the items of the group, then the move tool.
    auto* itemsBox = new QWidget(this);
    auto* itemsRow = new QHBoxLayout(itemsBox);
    itemsRow->setContentsMargins(0, 6, 0, 0);
    // Slots in table order: a move trades the contents of two rows, each row keeping its place.
    model_ = new LinesModel(station().db,
                            {.table = "fsubmnu",
                             .link = "unicode",
                             .columns = {{.caption = "編號", .column = "code", .width = 130, .maxLength = 20},
                                         {.caption = "名稱", .column = "name", .maxLength = 30}}},
                            this);
    // A goods code brings the goods' name.
    model_->onEdit = [this](LinesModel& m, int row, const QString& column) {
        // Setting the name further down calls this handler again, and this test ends that second
        // call.
        if (column != QLatin1String("code"))
            return;
        const QString code = m.line(row).text(column);
        if (code != code.trimmed())
            return m.set(row, column, code.trimmed()); // comes back here with the code as stored
        // A code that is not among the goods leaves the name as it is, so such an item can be
        // named by hand.
        guard([&] {
            if (const auto name = menulayout::goodsName(station().db, code))
                m.set(row, QStringLiteral("name"), *name);
        });
    };
    items_ = new LinesGrid(this, model_, itemsBox);
    items_->setObjectName(QStringLiteral("Appgrid2"));
    items_->setAccessibleName(QStringLiteral("產品"));
    items_->setMinimumHeight(200);
    goodsSearch_ =
        toolButton(QStringLiteral("search"), QStringLiteral("cmdgoods"), QStringLiteral("選擇貨品"), itemsBox);
    auto* itemButtons = new QVBoxLayout;
    newItem_ = accessButton(QStringLiteral("新增"), QStringLiteral("cmdnewitem"), itemsBox);
    deleteItem_ = accessButton(QStringLiteral("刪除"), QStringLiteral("cmddelitem"), itemsBox);
    itemUp_ = accessButton(QStringLiteral("上移"), QStringLiteral("cmditemup"), itemsBox);
    itemDown_ = accessButton(QStringLiteral("下移"), QStringLiteral("cmditemdown"), itemsBox);
    newItem_->setIcon(icon(QStringLiteral("add")));
    deleteItem_->setIcon(icon(QStringLiteral("delete")));
    itemUp_->setIcon(icon(QStringLiteral("previous")));
    itemDown_->setIcon(icon(QStringLiteral("next")));
    itemButtons->addWidget(goodsSearch_);
    for (QPushButton* b : {newItem_, deleteItem_, itemUp_, itemDown_}) {
        b->setMinimumSize(96, 44);
        itemButtons->addWidget(b);
    }
    itemButtons->addStretch(1);
    itemsRow->addWidget(items_, 1);
    itemsRow->addLayout(itemButtons);
    detailWidget(itemsBox, 1);

    auto* tool = new QGroupBox(this);
    tool->setObjectName(QStringLiteral("movetool"));
    auto* g = new QGridLayout(tool);
    sourceGroup_ = shown(QStringLiteral("txtsrcgroup"), 150, tool);
    sourceCode_ = shown(QStringLiteral("txtsrccode"), 90, tool);
    sourceName_ = shown(QStringLiteral("txtsrcname"), 150, tool);
    targetGroup_ = shown(QStringLiteral("txtdstgroup"), 150, tool);
    targetCode_ = shown(QStringLiteral("txtdstcode"), 90, tool);
    targetName_ = shown(QStringLiteral("txtdstname"), 150, tool);
    sourceFind_ = toolButton(QStringLiteral("search"), QStringLiteral("cmdsrcfind"), QStringLiteral("選擇產品"), tool);
    sourceTake_ = toolButton(QStringLiteral("next"), QStringLiteral("cmdsrctake"), QStringLiteral("目前產品"), tool);
    targetTake_ = toolButton(QStringLiteral("next"), QStringLiteral("cmddsttake"), QStringLiteral("目前產品"), tool);
    targetFind_ = toolButton(QStringLiteral("search"), QStringLiteral("cmddstfind"), QStringLiteral("選擇產品"), tool);
    run_ = accessButton(QStringLiteral("移動位置"), QStringLiteral("cmdmove"), tool);
    run_->setMinimumHeight(44);
    int col = 0;
    auto toolLabel = [tool](const char* text, const char* name, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), tool);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    // The source boxes take columns 0 to 6 of the first row. The code and name boxes have the same
    // columns in both rows, so the two places line up.
    for (QWidget* w : std::initializer_list<QWidget*>{toolLabel("組別", "lblsrcgroup", sourceGroup_), sourceGroup_,
                                                      toolLabel("產品", "lblsrcitem", sourceCode_), sourceCode_,
                                                      sourceName_, sourceFind_, sourceTake_})
        g->addWidget(w, 0, col++);
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             toolLabel("移至", "lbldstgroup", targetGroup_), targetGroup_, toolLabel("產品", "lbldstitem", targetCode_),
             targetCode_, targetName_, targetTake_, targetFind_, toolLabel("之上.", "lblabove", nullptr)})
        g->addWidget(w, 1, col++);
    // The target row fills columns 0 to 7, so the button goes into column 8 across both rows.
    // Column 4, the name box of each row, takes the spare width.
    g->addWidget(run_, 0, 8, 2, 1);
    g->setColumnStretch(4, 1);
    sourceGroup_->setAccessibleName(QStringLiteral("組別"));
    targetGroup_->setAccessibleName(QStringLiteral("移至"));
    for (QLineEdit* e : {sourceCode_, targetCode_})
        e->setAccessibleName(QStringLiteral("產品"));
    for (QLineEdit* e : {sourceName_, targetName_})
        e->setAccessibleName(QStringLiteral("名稱"));
    detailWidget(tool, 0);

    // Held as a function object, so the way of choosing can be exchanged. This one always returns
    // a Place, possibly with empty texts, and pickFor() decides whether it is complete enough.
    picker_ = [](FoodMenuForm& f) -> std::optional<Place> {
        const FoodChoice c = foodChoice(f.pick(QStringLiteral("select_foods")));
        return Place{c.group, c.code, c.name};
    };

    connect(find_, &QPushButton::clicked, this, [this] { search(); });
    connect(reset_, &QPushButton::clicked, this, [this] { resetSearch(); });
    connect(rebuild_, &QPushButton::clicked, this, [this] { rebuild(); });
    connect(groupUp_, &QPushButton::clicked, this, [this] { moveGroup(true); });
    connect(groupDown_, &QPushButton::clicked, this, [this] { moveGroup(false); });
    connect(newItem_, &QPushButton::clicked, this, [this] { addItem(); });
    connect(deleteItem_, &QPushButton::clicked, this, [this] { removeItem(); });
    connect(itemUp_, &QPushButton::clicked, this, [this] { moveItem(true); });
    connect(itemDown_, &QPushButton::clicked, this, [this] { moveItem(false); });
    connect(goodsSearch_, &QToolButton::clicked, this, [this] {
        // The cell is noted before the picker opens, and the chosen code goes into that row.
        const QModelIndex at = items_->currentIndex();
        if (!editing() || !at.isValid())
            return;
        const QString code = pick(QStringLiteral("select_goods")).toString().trimmed();
        guard([&] {
            // Only a code found among the goods is accepted. Setting it runs the model's onEdit,
            // which brings the name along.
            if (!code.isEmpty() && menulayout::goodsName(station().db, code))
                model_->set(at.row(), QStringLiteral("code"), code);
        });
    });
    connect(sourceFind_, &QToolButton::clicked, this, [this] { pickFor(true); });
    connect(targetFind_, &QToolButton::clicked, this, [this] { pickFor(false); });
    connect(sourceTake_, &QToolButton::clicked, this, [this] { takeCurrentAs(true); });
    connect(targetTake_, &QToolButton::clicked, this, [this] { takeCurrentAs(false); });
    connect(run_, &QPushButton::clicked, this, [this] { runMoveTool(); });
    showItems();
}

FoodMenuForm::~FoodMenuForm() = default;

QTableView* FoodMenuForm::items() const {
    return items_;
}

// table() cannot be called on a const form, hence the cast; the record is only read here. The
// value is the key by which the items are linked to their group.
QString FoodMenuForm::groupKey() const {
    return const_cast<FoodMenuForm*>(this)->table().text(QStringLiteral("unicode"));
}

bool FoodMenuForm::canRearrange() const {
    // Moves, the move tool and the rebuild rewrite the stored menu: they need the edit right.
    return opcode() == Browsing && offers().edit;
}

void FoodMenuForm::refreshForm() {
    const bool browsing = opcode() == Browsing;
    // A group still being added has no stored row, so it cannot be moved.
    const bool hasGroup = table().hasRow() && !table().adding();
    for (QWidget* w : std::initializer_list<QWidget*>{search_, find_, reset_})
        w->setEnabled(browsing);
    rebuild_->setEnabled(canRearrange());
    groupUp_->setEnabled(canRearrange() && hasGroup);
    groupDown_->setEnabled(canRearrange() && hasGroup);
    for (QWidget* w : std::initializer_list<QWidget*>{newItem_, deleteItem_, goodsSearch_})
        w->setEnabled(editing());
    // Item moves are open in both modes: within an edit they change pending lines, and while
    // browsing they store at once and need the edit right.
    itemUp_->setEnabled(editing() || canRearrange());
    itemDown_->setEnabled(editing() || canRearrange());
    for (QWidget* w : std::initializer_list<QWidget*>{sourceFind_, sourceTake_, targetTake_, targetFind_, run_})
        w->setEnabled(canRearrange());
    model_->setEditable(editing());
    if (browsing) // another group shown: its items follow
        showItems();
    DocumentForm::refreshForm();
}

void FoodMenuForm::showItems() {
    // Reading the stored rows during an edit would throw away the lines changed so far.
    if (editing())
        return;
    // Read again each time: the moves while browsing store at once, and another station may have changed
    // the group meanwhile.
    guard([&] {
        // With no stored group to show, an empty key is followed and no group's items are asked
        // for.
        model_->follow(table().hasRow() && !table().adding() ? groupKey() : QString());
        model_->revert();
    });
}

void FoodMenuForm::limit(const std::optional<std::vector<qint64>>& rows) {
    // No value lifts the limit, while an empty vector is itself a limit that leaves no group to
    // show. When there is no limit to lift the call returns at once and the cursor stays put, so
    // the other actions can call it freely beforehand.
    if (!rows) {
        if (!limited_)
            return;
        table().setFilter(QString());
        limited_ = false;
    } else {
        table().setRows(*rows);
        limited_ = true;
    }
    // The current group stays current if it is still among the rows shown; otherwise the first one
    // is taken.
    if (!(table().hasRow() && !table().adding() && table().goTo(table().recno())))
        table().first();
    grid()->reload();
}

void FoodMenuForm::search() {
    guard([this] {
        limit(presets::matching(station().db, QStringLiteral("foodmenu"), {QStringLiteral("name")}, search_->text()));
        // limit() tries to keep the current group, but a search goes to the first match.
        table().first();
    });
    grid()->reload();
    refreshForm();
}

void FoodMenuForm::resetSearch() {
    guard([this] {
        limit(std::nullopt);
        table().first();
    });
    grid()->reload();
    refreshForm();
}

bool FoodMenuForm::lockGroup(const QString& key, std::vector<menulayout::Item>& rows) {
    // The group row, then each of its item rows; at the first failure everything is let go.
    if (!lockCurrent()) {
        // After a refusal the caller holds nothing, so it has no partial set of locks to clean up.
        releaseAll();
        return false;
    }
    // The items are read once the group row is held, and these same rows are then locked one by
    // one. After a false return `rows` may still be filled, so callers go by the result.
    rows = menulayout::items(station().db, key);
    for (const menulayout::Item& i : rows)
        if (!itemLocks_.lock(i.recno, station().lockWait)) {
            releaseAll();
            return false;
        }
    return true;
}

// The common way out of an edit: cancel(), save() and readyToClose() end here, as does a
// lockGroup() that could not get every row.
void FoodMenuForm::releaseAll() {
    releaseLocks();
    groupLocks_.unlockAll();
    itemLocks_.unlockAll();
}

void FoodMenuForm::add() {
    guard([this] { limit(std::nullopt); });
    QString key;
    // The key is drawn before the form goes into adding, so a failed read leaves the screen
    // browsing.
    if (!guard([&] { key = menulayout::newGroupKey(station().db); }))
        return;
    DocumentForm::add();
    table().set(QStringLiteral("unicode"), key);
    // In a new group the code starts out equal to the key; save() keeps the two equal if it has to
    // draw another.
    table().set(QStringLiteral("code"), key);
    showField(QStringLiteral("code"));
    // The item lines are tied to the new key before the first item can be added.
    guard([&] { model_->follow(key); });
    model_->setEditable(true);
    pages()->setCurrentIndex(1);
    focusCursor();
}

void FoodMenuForm::edit() {
    // The limit goes first, while the cursor can still move; the group to be locked is the one
    // current afterwards.
    guard([this] { limit(std::nullopt); });
    if (!table().hasRow() || table().adding())
        return;
    std::vector<menulayout::Item> rows;
    bool locked = false;
    // An error may come after some of the rows were locked, so all locks are dropped on this way
    // out too.
    if (!guard([&] { locked = lockGroup(groupKey(), rows); }))
        return releaseAll();
    if (!locked) {
        errMsg(groupInUse);
        refreshForm();
        return;
    }
    guard([&] {
        model_->follow(groupKey());
        model_->revert(); // the rows as they are now that they are locked
    });
    // Editing begins only when the locks are held and the lines have been read under them, so the
    // user starts from what is stored now.
    DocumentForm::edit();
    pages()->setCurrentIndex(1);
}

void FoodMenuForm::remove() {
    if (!table().hasRow() || table().adding())
        return;
    guard([this] { limit(std::nullopt); });
    // Number and key are noted before the question is asked, and the deletion works with these two
    // values.
    const qint64 gone = table().recno();
    const QString key = groupKey();
    // While this state lasts refreshForm() keeps the search, the moves and the rebuild disabled,
    // since none of them is offered outside browsing.
    setOpcode(Deleting);
    refreshForm();
    beep();
    if (yn(QStringLiteral("刪除此記錄 ?"))) {
        // The group and its items go together or not at all.
        std::optional<qint64> next;
        if (guard(
                [&] {
                    const Record cur = table().row();
                    // The neighbour has to be found while the row is still there to search from.
                    // With groups A, B and C, deleting B leads to C, and deleting C, which has
                    // none after it, leads to the last one left, B.
                    const auto after = table().rows(&cur, true, 1);
                    if (!after.empty())
                        next = after.front().recno();
                    menulayout::deleteGroup(station().db, gone, key);
                },
                QStringLiteral("errmsg.delete_failed"))) {
            guard([&] {
                if (!(next && table().goTo(*next)))
                    table().last();
            });
        }
        grid()->reload();
    }
    // Reached after a "no" and after a failed deletion as well, so the screen never stays in the
    // deleting state.
    setOpcode(Browsing);
    refreshForm();
}

void FoodMenuForm::cancel() {
    beep();
    if (!yn(QStringLiteral("yn.abandon")))
        return refreshForm();
    table().revert();
    guard([this] {
        // Goes back to the group remembered from before the edit, or to the first if there is none
        // or it is gone.
        if (!(remembered_ && table().goTo(*remembered_)))
            table().first();
    });
    releaseAll();
    // Browsing has to be set before refreshForm() is called, because showItems() does nothing
    // while editing.
    setOpcode(Browsing);
    model_->revert();
    refreshForm();
}

void FoodMenuForm::save() {
    if (!takeFields())
        return;
    const bool wasNew = table().adding();
    // These two note where the focus belongs if a check refuses. Each is set before its throw, and
    // the code after the guard reads them.
    QWidget* focusOnFailure = nullptr;
    QModelIndex itemOnFailure;
    Database& db = station().db;
    // Every check that reads the stored menu runs in the save's own transaction.
    const bool ok = guard(
        [&] {
            Transaction tx(db);
            // The code field is hidden, so a refusal about it puts the focus on the name.
            if (table().text(QStringLiteral("code")).trimmed().isEmpty()) {
                focusOnFailure = field(QStringLiteral("name"))->editor();
                throw Refusal{QStringLiteral("errmsg.foodmenu_code_no_blank"), {}};
            }
            if (wasNew) {
                // A clashing key is drawn again, and the group's code stays its key.
                const QString key = table().text(QStringLiteral("unicode"));
                if (menulayout::groupKeyTaken(db, key, table().text(QStringLiteral("code")))) {
                    // Another station may have stored a group with this key since add() drew it.
                    // The lines entered so far still carry the old key, so each is given the new
                    // one before the model follows it; otherwise they would belong to no group on
                    // this screen.
                    const QString fresh = menulayout::newGroupKey(db);
                    table().set(QStringLiteral("unicode"), fresh);
                    table().set(QStringLiteral("code"), fresh);
                    for (int i = 0; i < model_->rowCount(); ++i)
                        model_->set(i, QStringLiteral("unicode"), fresh);
                    model_->follow(fresh);
                }
            }
            if (table().text(QStringLiteral("name")).trimmed().isEmpty()) {
                focusOnFailure = field(QStringLiteral("name"))->editor();
                throw Refusal{QStringLiteral("組別名稱不可以空白."), {}};
            }
            // The group's rows as stored (it is locked while edited) against the lines as edited.
            const std::vector<menulayout::Item> stored =
                wasNew ? std::vector<menulayout::Item>{} : menulayout::items(db, groupKey());
            // Taken once before the loop. The names filled in below do not alter it, and the
            // duplicate check goes by codes.
            const std::vector<menulayout::Item> edited = itemsOf(*model_);
            for (int i = 0; i < model_->rowCount(); ++i) {
                const QString code = model_->line(i).text(QStringLiteral("code")).trimmed();
                // Noted before the checks of this line, so that any refusal among them selects the
                // right row.
                itemOnFailure = model_->index(i, 0);
                if (code.isEmpty())
                    throw Refusal{QStringLiteral("產品編號不可以空白"), {}};
                // The count includes the line itself: 1 means the code is used once, and 2 means
                // it appears somewhere else as well.
                if (menulayout::codeCount(db, code, stored, edited) > 1)
                    throw Refusal{QStringLiteral("產品編號不可以重覆."), {}};
                // The goods' own name replaces whatever the line holds. Only a code without goods
                // keeps its typed name, and that one must not be blank.
                if (const auto name = menulayout::goodsName(db, code))
                    model_->set(i, QStringLiteral("name"), *name);
                if (model_->line(i).text(QStringLiteral("name")).trimmed().isEmpty())
                    throw Refusal{QStringLiteral("產品名稱不可以空白"), {}};
            }
            // All lines have passed, so a failure from here on must not point at the last of them.
            itemOnFailure = {};
            if (wasNew)
                table().set(QStringLiteral("orderno"), menulayout::nextOrderNo(db));
            // Items and group go through the same transaction, so neither is stored without the
            // other.
            model_->save(tx);
            table().save(tx);
            tx.commit();
        },
        QStringLiteral("errmsg.save_failed"));
    // The screen stays in the edit with its locks and lines, so the user can correct the entry and
    // save again.
    if (!ok) {
        pages()->setCurrentIndex(1);
        if (itemOnFailure.isValid()) {
            items_->setCurrentIndex(itemOnFailure);
            items_->setFocus(Qt::OtherFocusReason);
        } else if (focusOnFailure) {
            focusOnFailure->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // The locks are let go only now that the commit is done; refreshForm() can then read the
    // stored items again.
    releaseAll();
    setOpcode(Browsing);
    grid()->reload();
    refreshForm();
    if (model_->rowCount() > 0)
        items_->setCurrentIndex(model_->index(0, 0));
    items_->setFocus(Qt::OtherFocusReason);
}

// If the base form refuses to close, the edit goes on and must keep its locks.
bool FoodMenuForm::readyToClose() {
    if (!DocumentForm::readyToClose())
        return false;
    releaseAll();
    return true;
}

void FoodMenuForm::moveGroup(bool up) {
    if (!canRearrange() || !table().hasRow() || table().adding())
        return;
    const qint64 me = table().recno();
    std::optional<qint64> other;
    bool tie = false;
    const bool ok = guard(
        [&] {
            const Record cur = table().row();
            // Asks for the one row next to the current group, forward for a move down and backward
            // for a move up. At either end there is none: the lambda returns without a change, and
            // `other` stays empty.
            const auto near = table().rows(&cur, !up, 1);
            if (near.empty())
                return;
            other = near.front().recno();
            tie = near.front().integer(QStringLiteral("orderno")) == cur.integer(QStringLiteral("orderno"));
            // A group another station is editing is not rewritten under it.
            if (!groupLocks_.lock(me, station().lockWait) || !groupLocks_.lock(*other, station().lockWait))
                throw Refusal{QStringLiteral("errmsg.save_failed"), {}};
            menulayout::exchangeGroups(station().db, me, *other);
        },
        QStringLiteral("errmsg.save_failed"));
    // Both locks go whether the exchange worked or not; a refusal may come when only the first has
    // been taken.
    groupLocks_.unlockAll();
    if (ok && other && tie)
        table().setOrder({QStringLiteral("orderno")});
    // After an exchange the cursor goes to the neighbour's record; if nothing was exchanged it
    // returns to the group it started from.
    guard([&] { table().goTo(ok && other ? *other : me); });
    grid()->reload();
    refreshForm();
    grid()->setFocus(Qt::OtherFocusReason);
}

void FoodMenuForm::moveItem(bool up) {
    const QModelIndex at = items_->currentIndex();
    if (!at.isValid())
        return;
    const int row = at.row();
    if (editing()) {
        // In an edit, the first line cannot go further up nor the last further down.
        const int other = up ? row - 1 : row + 1;
        if (other < 0 || other >= model_->rowCount())
            return;
        // The two rows trade their whole contents, keys included; each keeps its place.
        const Record mine = model_->line(row), theirs = model_->line(other);
        // Both records were copied beforehand, because the first set() already changes a line that
        // is still to be read. If rows 2 and 3 hold codes A and B, they hold B and A afterwards,
        // under their old record numbers.
        for (const char* column : {"unicode", "punicode", "code", "name"}) {
            model_->set(row, QString::fromLatin1(column), theirs.value(QString::fromLatin1(column)));
            model_->set(other, QString::fromLatin1(column), mine.value(QString::fromLatin1(column)));
        }
        items_->setCurrentIndex(model_->index(other, at.column()));
        return;
    }
    if (!canRearrange())
        return;
    // While browsing, the move is made on the stored row, so its record number is passed on and
    // not its position in the grid.
    const qint64 recno = model_->line(row).recno();
    std::vector<menulayout::Item> rows;
    bool locked = false;
    std::optional<qint64> moved;
    guard(
        [&] {
            // The whole group is locked first, so no station editing it has its rows moved
            // underneath it.
            locked = lockGroup(groupKey(), rows);
            if (locked)
                moved = menulayout::moveItem(station().db, recno, up);
        },
        QStringLiteral("errmsg.save_failed"));
    releaseAll();
    if (!locked) {
        errMsg(groupInUse);
        return;
    }
    showItems();
    // Without a move the same row stays selected. Moving row 4 up selects row 2, and moving row 1
    // up gives -1, which is raised to 0. A row past the end is brought back to the last one below.
    int current = row;
    if (moved)
        current = up ? std::max(0, row - 2) : row + 1; // after a move up, the item above the moved item
    if (model_->rowCount() > 0)
        items_->setCurrentIndex(model_->index(std::min(current, model_->rowCount() - 1), at.column()));
}

void FoodMenuForm::addItem() {
    if (!editing())
        return;
    QString key;
    if (!guard([&] {
            // Drawn again while a stored row or a row of this edit holds it.
            for (;;) {
                key = menulayout::newItemKey(station().db);
                const std::vector<menulayout::Item> shown = itemsOf(*model_);
                if (std::none_of(shown.begin(), shown.end(),
                                 [&](const menulayout::Item& i) { return i.punicode == key; }))
                    break;
            }
        }))
        return;
    // The new line carries the group's key as its link and gets its own key right after. Its code
    // and name are left to the user, and save() refuses the group while either is blank.
    const int row = model_->append(table().text(QStringLiteral("unicode")));
    model_->set(row, QStringLiteral("punicode"), key);
    items_->setFocus(Qt::OtherFocusReason);
    items_->setCurrentIndex(model_->index(row, 0));
}

void FoodMenuForm::removeItem() {
    const QModelIndex at = items_->currentIndex();
    if (!editing() || !at.isValid())
        return;
    // Only a line linked to the group being edited may be removed.
    if (model_->line(at.row()).text(QStringLiteral("unicode")) != table().text(QStringLiteral("unicode")))
        return;
    model_->removeLine(at.row());
    // The selection goes to the line above: after removing row 3 it is row 2, and after removing
    // row 0 it stays at row 0.
    if (model_->rowCount() > 0)
        items_->setCurrentIndex(model_->index(std::max(0, at.row() - 1), 1));
    items_->setFocus(Qt::OtherFocusReason);
}

void FoodMenuForm::setPlace(bool source, const Place& p) {
    (source ? sourceGroup_ : targetGroup_)->setText(p.group);
    (source ? sourceCode_ : targetCode_)->setText(p.code);
    (source ? sourceName_ : targetName_)->setText(p.name);
}

void FoodMenuForm::takeCurrentAs(bool source) {
    const QModelIndex at = items_->currentIndex();
    if (!table().hasRow() || table().adding() || !at.isValid() || at.row() >= model_->rowCount())
        return;
    const Record& i = model_->line(at.row());
    const QString group = table().text(QStringLiteral("name"));
    // The move tool finds groups by name and items by code, so a line that lacks either cannot
    // serve as a place.
    if (group.isEmpty() || i.text(QStringLiteral("code")).isEmpty())
        return;
    setPlace(source, {group, i.text(QStringLiteral("code")), i.text(QStringLiteral("name"))});
}

void FoodMenuForm::pickFor(bool source) {
    if (!canRearrange())
        return;
    const std::optional<Place> p = picker_(*this);
    if (!p)
        return;
    // A source must name an actual item, with group, code and name, while a target needs only its
    // group. Any other choice leaves the boxes as they were.
    if (source && !p->group.isEmpty() && !p->code.isEmpty() && !p->name.isEmpty())
        setPlace(true, *p);
    else if (!source && !p->group.isEmpty())
        setPlace(false, *p); // no item: the end of that group
}

void FoodMenuForm::runMoveTool() {
    if (!canRearrange())
        return;
    // The boxes hold only text, possibly chosen some time ago, so group and item are looked up
    // again below before anything is moved.
    const QString srcGroup = sourceGroup_->text(), srcCode = sourceCode_->text();
    const QString dstGroup = targetGroup_->text(), dstCode = targetCode_->text();
    if (srcGroup.isEmpty() || srcCode.isEmpty())
        return errMsg(QStringLiteral("請選擇記錄."));
    if (dstGroup.isEmpty())
        return errMsg(QStringLiteral("請選擇目的位置."));
    // Equal groups with different codes are allowed: that is a move within one group.
    if (srcGroup == dstGroup && srcCode == dstCode)
        return errMsg(QStringLiteral("原始位置和目的位置不可以相同."));
    Database& db = station().db;
    // Returns false at the first row it cannot lock and keeps those already taken; they are let go
    // together after place() has ended.
    auto lockAll = [&](const menulayout::Group& g) {
        if (!groupLocks_.lock(g.recno, station().lockWait))
            return false;
        for (const menulayout::Item& i : menulayout::items(db, g.key))
            if (!itemLocks_.lock(i.recno, station().lockWait))
                return false;
        return true;
    };
    // Reads the group's items again on each call, and is used only after lockAll() has succeeded
    // for that group.
    auto holds = [&](const menulayout::Group& g, const QString& code) {
        const auto rows = menulayout::items(db, g.key);
        return std::any_of(rows.begin(), rows.end(), [&](const menulayout::Item& i) { return i.code == code; });
    };
    // Every check and lock comes before the one change; a refusal lets every lock go before it is shown.
    auto place = [&]() -> QString {
        // place() returns the text of the refusal, or an empty string once the item has been
        // placed. The source is checked in full before the target is looked up.
        const auto from = menulayout::groupNamed(db, srcGroup);
        if (!from)
            return QStringLiteral("原始位置之組別不存在.");
        if (!lockAll(*from))
            return QStringLiteral("原始位置之組別正被其他使用者使用中. 請稍候再試.");
        if (!holds(*from, srcCode))
            return QStringLiteral("原始位置之產品不存在.");
        const auto to = menulayout::groupNamed(db, dstGroup);
        if (!to)
            return QStringLiteral("目的位置之組別不存在.");
        if (!lockAll(*to))
            return QStringLiteral("目的位置之組別正被其他使用者使用中. 請稍候再試.");
        if (!dstCode.isEmpty() && !holds(*to, dstCode))
            return QStringLiteral("目的位置之記錄不存在.");
        // Within one group the code is of course already there, so the duplicate test applies only
        // when the groups differ.
        if (srcGroup != dstGroup && holds(*to, srcCode))
            return QStringLiteral("目的位置之組別內已存在相同編號之記錄. 故不可以移至此組別.");
        menulayout::placeItem(db, *from, srcCode, *to, dstCode);
        return {};
    };
    QString refusal;
    // An error caught by the guard leaves `refusal` empty, so no second message follows it.
    guard([&] { refusal = place(); }, QStringLiteral("errmsg.save_failed"));
    groupLocks_.unlockAll();
    itemLocks_.unlockAll();
    if (!refusal.isEmpty())
        errMsg(refusal);
    // The group on screen may be the source or the target, so its lines are read again.
    showItems();
}

void FoodMenuForm::rebuild() {
    if (!canRearrange())
        return;
    guard([this] { limit(std::nullopt); });
    // "更新完畢." only once the whole menu is stored.
    if (!guard([this] { menulayout::rebuild(station().db); }, QStringLiteral("errmsg.save_failed")))
        return;
    // The rebuild may have changed the groups, so the list starts again from the first one.
    guard([this] { table().first(); });
    grid()->reload();
    refreshForm();
    notice(this, QString(), QStringLiteral("更新完畢."), false);
}

} // namespace orl::office
