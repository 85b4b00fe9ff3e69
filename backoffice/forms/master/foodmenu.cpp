#include "forms/master/foodmenu.h"

#include "forms/master/pickers.h"
#include "rules/presets.h"
#include "ui/accesskey.h"
#include "ui/bars.h"
#include "ui/fields.h"
#include "ui/languages.h"
#include "ui/listgrid.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

namespace {

const QString groupInUse = QStringLiteral("其他使用者正在修改此組別.");

// A line of this edit holds the item key.
bool heldHere(const LinesModel& m, const QString& key) {
    for (int i = 0; i < m.rowCount(); ++i)
        if (m.line(i).text(QStringLiteral("punicode")) == key)
            return true;
    return false;
}

QLineEdit* shown(const QString& name, int width, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(width);
    return e;
}

QToolButton* toolButton(const QString& iconName, const QString& name, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon(iconName));
    b->setIconSize(QSize(20, 20));
    b->setMinimumSize(44, 44);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

} // namespace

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
    const UpDown groupMoves =
        upDownButtons(QStringLiteral("cmdgroupup"), QStringLiteral("cmdgroupdown"), pages()->widget(0));
    groupUp_ = groupMoves.up;
    groupDown_ = groupMoves.down;
    listPage->addLayout(groupMoves.row);

    // Page 2: the items of the group, in row order, then the move tool.
    Database& db = station().db;
    lines_ = new LinesModel(
        db,
        {.table = QStringLiteral("fsubmnu"),
         .link = QStringLiteral("unicode"),
         .columns =
             {{.caption = QStringLiteral("編號"), .column = QStringLiteral("code"), .width = 130, .maxLength = 20},
              {.caption = QStringLiteral("名稱"), .column = QStringLiteral("name"), .maxLength = 30}},
         .defaults =
             [this, &db](Record& r) {
                 // Drawn again while a stored row or a row of this edit holds it.
                 QString key;
                 do
                     key = menulayout::newItemKey(db);
                 while (heldHere(*lines_, key));
                 r.set(QStringLiteral("punicode"), key);
                 r.set(QStringLiteral("code"), QString());
                 r.set(QStringLiteral("name"), QString());
             },
         .checkRead = true},
        this);
    lines_->onEdit = [&db](LinesModel& m, int row, const QString& column) {
        const QString typed = m.line(row).text(column);
        if (typed != typed.trimmed())
            return m.set(row, column, typed.trimmed());
        // A goods code brings the goods' name.
        if (column == QLatin1String("code"))
            if (const auto name = menulayout::goodsName(db, typed); name && *name != m.line(row).text("name"))
                m.set(row, QStringLiteral("name"), *name);
    };
    box_ = new LinesBox(this, lines_,
                        {.firstCell = QStringLiteral("code"),
                         .add = QStringLiteral("新增"),
                         .remove = QStringLiteral("刪除"),
                         .confirmDelete = false,
                         .cellAfterDelete = QStringLiteral("name")},
                        this);
    box_->setBrowsable(true); // an item is chosen for a move while browsing
    box_->setObjectName(QStringLiteral("items"));
    items()->setObjectName(QStringLiteral("Appgrid2"));
    items()->setAccessibleName(QStringLiteral("產品"));
    items()->showRows(6);
    box_->addButton()->setObjectName(QStringLiteral("cmdnewitem"));
    box_->deleteButton()->setObjectName(QStringLiteral("cmddelitem"));
    goodsSearch_ = toolButton(QStringLiteral("search"), QStringLiteral("cmdgoods"), QStringLiteral("選擇貨品"), box_);
    itemUp_ = accessButton(QStringLiteral("上移"), QStringLiteral("cmditemup"), box_);
    itemDown_ = accessButton(QStringLiteral("下移"), QStringLiteral("cmditemdown"), box_);
    box_->addButton()->setIcon(icon(QStringLiteral("add")));
    box_->deleteButton()->setIcon(icon(QStringLiteral("delete")));
    itemUp_->setIcon(icon(QStringLiteral("previous")));
    itemDown_->setIcon(icon(QStringLiteral("next")));
    for (QPushButton* b : {box_->addButton(), box_->deleteButton(), itemUp_, itemDown_})
        b->setMinimumSize(96, 44);
    for (QWidget* w : std::initializer_list<QWidget*>{goodsSearch_, itemUp_, itemDown_})
        box_->addTool(w);
    children(lines_, ChildCommit::WithRecord, [this] { return groupKey(); });
    detailWidget(box_, 1);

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
    for (QWidget* w : std::initializer_list<QWidget*>{toolLabel("組別", "lblsrcgroup", sourceGroup_), sourceGroup_,
                                                      toolLabel("產品", "lblsrcitem", sourceCode_), sourceCode_,
                                                      sourceName_, sourceFind_, sourceTake_})
        g->addWidget(w, 0, col++);
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             toolLabel("移至", "lbldstgroup", targetGroup_), targetGroup_, toolLabel("產品", "lbldstitem", targetCode_),
             targetCode_, targetName_, targetTake_, targetFind_, toolLabel("之上.", "lblabove", nullptr)})
        g->addWidget(w, 1, col++);
    g->addWidget(run_, 0, 8, 2, 1);
    g->setColumnStretch(4, 1);
    sourceGroup_->setAccessibleName(QStringLiteral("組別"));
    targetGroup_->setAccessibleName(QStringLiteral("移至"));
    for (QLineEdit* e : {sourceCode_, targetCode_})
        e->setAccessibleName(QStringLiteral("產品"));
    for (QLineEdit* e : {sourceName_, targetName_})
        e->setAccessibleName(QStringLiteral("名稱"));
    detailWidget(tool, 0);

    picker_ = [](FoodMenuForm& f) -> std::optional<Place> {
        const FoodChoice c = foodChoice(f.pick(QStringLiteral("select_foods")));
        return Place{c.group, c.code, c.name};
    };

    connect(find_, &QPushButton::clicked, this, [this] { search(); });
    connect(reset_, &QPushButton::clicked, this, [this] { resetSearch(); });
    connect(rebuild_, &QPushButton::clicked, this, [this] { rebuild(); });
    connect(groupUp_, &QPushButton::clicked, this, [this] { moveGroup(true); });
    connect(groupDown_, &QPushButton::clicked, this, [this] { moveGroup(false); });
    connect(itemUp_, &QPushButton::clicked, this, [this] { moveItem(true); });
    connect(itemDown_, &QPushButton::clicked, this, [this] { moveItem(false); });
    connect(goodsSearch_, &QToolButton::clicked, this, [this] { pickGoods(); });
    connect(sourceFind_, &QToolButton::clicked, this, [this] { pickFor(true); });
    connect(targetFind_, &QToolButton::clicked, this, [this] { pickFor(false); });
    connect(sourceTake_, &QToolButton::clicked, this, [this] { takeCurrentAs(true); });
    connect(targetTake_, &QToolButton::clicked, this, [this] { takeCurrentAs(false); });
    connect(run_, &QPushButton::clicked, this, [this] { runMoveTool(); });
    showItems();
}

FoodMenuForm::~FoodMenuForm() = default;

QString FoodMenuForm::groupKey() const {
    return const_cast<FoodMenuForm*>(this)->table().text(QStringLiteral("unicode"));
}

bool FoodMenuForm::canRearrange() const {
    // Moves, the move tool and the rebuild rewrite the stored menu: they need the edit right.
    return opcode() == Browsing && offers().edit;
}

void FoodMenuForm::refreshForm() {
    const bool browsing = opcode() == Browsing;
    const bool hasGroup = table().hasRow() && !table().adding();
    for (QWidget* w : std::initializer_list<QWidget*>{search_, find_, reset_})
        w->setEnabled(browsing);
    rebuild_->setEnabled(canRearrange());
    groupUp_->setEnabled(canRearrange() && hasGroup);
    groupDown_->setEnabled(canRearrange() && hasGroup);
    goodsSearch_->setEnabled(editing());
    itemUp_->setEnabled(editing() || canRearrange());
    itemDown_->setEnabled(editing() || canRearrange());
    for (QWidget* w : std::initializer_list<QWidget*>{sourceFind_, sourceTake_, targetTake_, targetFind_, run_})
        w->setEnabled(canRearrange());
    DocumentForm::refreshForm(); // the items of the group shown follow
    if (browsing)                // and what other stations stored meanwhile shows
        showItems();
}

void FoodMenuForm::showItems() {
    if (!editing())
        guard([this] { lines_->reread(); });
}

void FoodMenuForm::setCurrentItem(int row, int column) {
    if (lines_->rowCount() > 0)
        items()->setCurrentIndex(lines_->index(std::clamp(row, 0, lines_->rowCount() - 1), column));
}

void FoodMenuForm::limit(const std::optional<std::vector<qint64>>& rows) {
    if (!rows) {
        if (!limited_)
            return;
        table().setFilter(QString());
        limited_ = false;
    } else {
        table().setRows(*rows);
        limited_ = true;
    }
    if (!(table().hasRow() && !table().adding() && table().goTo(table().recno())))
        table().first();
    grid()->reload();
}

void FoodMenuForm::search() {
    guard([this] {
        limit(presets::matching(station().db, QStringLiteral("foodmenu"), {QStringLiteral("name")}, search_->text()));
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
        releaseAll();
        return false;
    }
    rows = menulayout::items(station().db, key);
    for (const menulayout::Item& i : rows)
        if (!itemLocks_.lock(i.recno, station().lockWait)) {
            releaseAll();
            return false;
        }
    return true;
}

void FoodMenuForm::releaseAll() {
    releaseLocks();
    groupLocks_.unlockAll();
    itemLocks_.unlockAll();
}

void FoodMenuForm::add() {
    guard([this] { limit(std::nullopt); });
    QString key;
    if (!guard([&] { key = menulayout::newGroupKey(station().db); }))
        return;
    DocumentForm::add();
    table().set(QStringLiteral("unicode"), key);
    table().set(QStringLiteral("code"), key);
    showField(QStringLiteral("code"));
    refreshForm(); // the items of the new group: none yet
    pages()->setCurrentIndex(1);
    focusCursor();
}

void FoodMenuForm::edit() {
    guard([this] { limit(std::nullopt); });
    if (!table().hasRow() || table().adding())
        return;
    std::vector<menulayout::Item> rows;
    bool locked = false;
    if (!guard([&] { locked = lockGroup(groupKey(), rows); }))
        return releaseAll();
    if (!locked) {
        errMsg(groupInUse);
        refreshForm();
        return;
    }
    // The items as they stand under the locks, which the save checks they still hold.
    if (!guard([this] { lines_->revert(); }))
        return releaseAll();
    DocumentForm::edit();
    pages()->setCurrentIndex(1);
}

void FoodMenuForm::remove() {
    if (!table().hasRow() || table().adding())
        return;
    guard([this] { limit(std::nullopt); });
    const qint64 gone = table().recno();
    const QString key = groupKey();
    setOpcode(Deleting);
    refreshForm();
    beep();
    if (yn(QStringLiteral("刪除此記錄 ?"))) {
        // The group and its items go together or not at all.
        std::optional<qint64> next;
        if (guard(
                [&] {
                    const Record cur = table().row();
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
    setOpcode(Browsing);
    refreshForm();
}

void FoodMenuForm::cancel() {
    beep();
    if (!yn(QStringLiteral("yn.abandon")))
        return refreshForm();
    table().revert();
    guard([this] {
        lines_->revert();
        if (!(remembered_ && table().goTo(*remembered_)))
            table().first();
    });
    releaseAll();
    setOpcode(Browsing);
    refreshForm();
}

void FoodMenuForm::save() {
    if (!takeFields())
        return;
    const bool wasNew = table().adding();
    QWidget* focusOnFailure = nullptr;
    int itemOnFailure = -1;
    Database& db = station().db;
    // Every check that reads the stored menu runs in the save's own transaction.
    const bool ok = guard(
        [&] {
            Transaction tx(db);
            if (table().text(QStringLiteral("code")).trimmed().isEmpty()) {
                focusOnFailure = field(QStringLiteral("name"))->editor();
                throw Refusal{QStringLiteral("errmsg.foodmenu_code_no_blank"), {}};
            }
            if (wasNew) {
                // A clashing key is drawn again, and the group's code stays its key.
                const QString key = table().text(QStringLiteral("unicode"));
                if (menulayout::groupKeyTaken(db, key, table().text(QStringLiteral("code")))) {
                    const QString fresh = menulayout::newGroupKey(db);
                    table().set(QStringLiteral("unicode"), fresh);
                    table().set(QStringLiteral("code"), fresh);
                    for (int i = 0; i < lines_->rowCount(); ++i)
                        lines_->set(i, QStringLiteral("unicode"), fresh);
                    lines_->follow(fresh);
                }
            }
            if (table().text(QStringLiteral("name")).trimmed().isEmpty()) {
                focusOnFailure = field(QStringLiteral("name"))->editor();
                throw Refusal{QStringLiteral("組別名稱不可以空白."), {}};
            }
            const std::vector<qint64> mine = lines_->recnos();
            for (int i = 0; i < lines_->rowCount(); ++i) {
                itemOnFailure = i;
                const QString code = lines_->line(i).text(QStringLiteral("code"));
                if (code.trimmed().isEmpty())
                    throw Refusal{QStringLiteral("產品編號不可以空白"), {}};
                int holders = menulayout::codeCount(db, code, mine);
                for (int j = 0; j < lines_->rowCount(); ++j)
                    holders += lines_->line(j).text(QStringLiteral("code")) == code ? 1 : 0;
                if (holders > 1)
                    throw Refusal{QStringLiteral("產品編號不可以重覆."), {}};
                if (const auto name = menulayout::goodsName(db, code);
                    name && *name != lines_->line(i).text(QStringLiteral("name")))
                    lines_->set(i, QStringLiteral("name"), *name);
                if (lines_->line(i).text(QStringLiteral("name")).trimmed().isEmpty())
                    throw Refusal{QStringLiteral("產品名稱不可以空白"), {}};
            }
            itemOnFailure = -1;
            if (wasNew)
                table().set(QStringLiteral("orderno"), menulayout::nextOrderNo(db));
            lines_->save(tx);
            table().save(tx);
            tx.commit();
        },
        QStringLiteral("errmsg.save_failed"));
    if (!ok) {
        pages()->setCurrentIndex(1);
        if (itemOnFailure >= 0) {
            setCurrentItem(itemOnFailure);
            items()->setFocus(Qt::OtherFocusReason);
        } else if (focusOnFailure) {
            focusOnFailure->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    releaseAll();
    setOpcode(Browsing);
    grid()->reload();
    refreshForm();
    setCurrentItem(0);
    items()->setFocus(Qt::OtherFocusReason);
}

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
    groupLocks_.unlockAll();
    if (ok && other && tie)
        table().setOrder({QStringLiteral("orderno")});
    guard([&] { table().goTo(ok && other ? *other : me); });
    grid()->reload();
    refreshForm();
    grid()->setFocus(Qt::OtherFocusReason);
}

void FoodMenuForm::moveItem(bool up) {
    const QModelIndex at = items()->currentIndex();
    if (!at.isValid())
        return;
    const int row = at.row();
    if (editing()) {
        const int other = up ? row - 1 : row + 1;
        if (other < 0 || other >= lines_->rowCount())
            return;
        lines_->exchange(row, other);
        items()->setCurrentIndex(lines_->index(other, at.column()));
        return;
    }
    if (!canRearrange())
        return;
    const qint64 recno = lines_->line(row).recno();
    std::vector<menulayout::Item> rows;
    bool locked = false;
    std::optional<qint64> moved;
    guard(
        [&] {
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
    guard([this] { lines_->revert(); });
    int current = row;
    if (moved)
        current = up ? std::max(0, row - 2) : row + 1; // after a move up, the item above the moved item
    setCurrentItem(current, at.column());
}

void FoodMenuForm::pickGoods() {
    const int row = items()->currentIndex().row();
    if (!editing() || row < 0)
        return;
    const QString code = pick(QStringLiteral("select_goods")).toString().trimmed();
    guard([&] {
        // The goods' name comes with its code.
        if (!code.isEmpty() && row < lines_->rowCount() && menulayout::goodsName(station().db, code))
            lines_->set(row, QStringLiteral("code"), code);
    });
}

void FoodMenuForm::setPlace(bool source, const Place& p) {
    (source ? sourceGroup_ : targetGroup_)->setText(p.group);
    (source ? sourceCode_ : targetCode_)->setText(p.code);
    (source ? sourceName_ : targetName_)->setText(p.name);
}

void FoodMenuForm::takeCurrentAs(bool source) {
    const QModelIndex at = items()->currentIndex();
    if (!table().hasRow() || table().adding() || !at.isValid() || at.row() >= lines_->rowCount())
        return;
    const Record& i = lines_->line(at.row());
    const QString group = table().text(QStringLiteral("name"));
    const QString code = i.text(QStringLiteral("code"));
    if (group.isEmpty() || code.isEmpty())
        return;
    setPlace(source, {group, code, i.text(QStringLiteral("name"))});
}

void FoodMenuForm::pickFor(bool source) {
    if (!canRearrange())
        return;
    const std::optional<Place> p = picker_(*this);
    if (!p)
        return;
    if (source && !p->group.isEmpty() && !p->code.isEmpty() && !p->name.isEmpty())
        setPlace(true, *p);
    else if (!source && !p->group.isEmpty())
        setPlace(false, *p); // no item: the end of that group
}

void FoodMenuForm::runMoveTool() {
    if (!canRearrange())
        return;
    const QString srcGroup = sourceGroup_->text(), srcCode = sourceCode_->text();
    const QString dstGroup = targetGroup_->text(), dstCode = targetCode_->text();
    if (srcGroup.isEmpty() || srcCode.isEmpty())
        return errMsg(QStringLiteral("請選擇記錄."));
    if (dstGroup.isEmpty())
        return errMsg(QStringLiteral("請選擇目的位置."));
    if (srcGroup == dstGroup && srcCode == dstCode)
        return errMsg(QStringLiteral("原始位置和目的位置不可以相同."));
    Database& db = station().db;
    auto lockAll = [&](const menulayout::Group& g) {
        if (!groupLocks_.lock(g.recno, station().lockWait))
            return false;
        for (const menulayout::Item& i : menulayout::items(db, g.key))
            if (!itemLocks_.lock(i.recno, station().lockWait))
                return false;
        return true;
    };
    auto holds = [&](const menulayout::Group& g, const QString& code) {
        const auto rows = menulayout::items(db, g.key);
        return std::any_of(rows.begin(), rows.end(), [&](const menulayout::Item& i) { return i.code == code; });
    };
    // Every check and lock comes before the one change; a refusal lets every lock go before it is shown.
    auto place = [&]() -> QString {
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
        if (srcGroup != dstGroup && holds(*to, srcCode))
            return QStringLiteral("目的位置之組別內已存在相同編號之記錄. 故不可以移至此組別.");
        menulayout::placeItem(db, *from, srcCode, *to, dstCode);
        return {};
    };
    QString refusal;
    guard([&] { refusal = place(); }, QStringLiteral("errmsg.save_failed"));
    groupLocks_.unlockAll();
    itemLocks_.unlockAll();
    if (!refusal.isEmpty())
        errMsg(refusal);
    showItems();
}

void FoodMenuForm::rebuild() {
    if (!canRearrange())
        return;
    guard([this] { limit(std::nullopt); });
    // "更新完畢." only once the whole menu is stored.
    if (!guard([this] { menulayout::rebuild(station().db); }, QStringLiteral("errmsg.save_failed")))
        return;
    guard([this] { table().first(); });
    grid()->reload();
    refreshForm();
    notice(this, QString(), QStringLiteral("更新完畢."), false);
}

} // namespace orl::office
