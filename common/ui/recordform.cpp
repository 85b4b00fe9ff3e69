#include "ui/recordform.h"

#include "base/dates.h"
#include "rules/log.h"
#include "store/errors.h"
#include "store/rows.h"
#include "store/search.h"
#include "ui/languages.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orl::ui {

RecordForm::RecordForm(const FormContext& ctx, RecordSetup decl)
    : AppForm(ctx, {decl.name, decl.caption, decl.modal})
    , decl_(std::move(decl))
    , table_(ctx.station.db, decl_.table)
    , locks_(ctx.station.folder.dataDir, decl_.table) {
    table_.setOrder(decl_.order);
    offer(decl_.offers);
    bar_ = new MaintenanceBar(ctx.station.lang, this);
    wireBars();
}

RecordForm::~RecordForm() {
    // Closing the screen takes the focus out of a cell being typed into, whose editor then hands its text
    // to the lines; the screen that reacted to an edit is gone by then.
    for (LinesGrid* g : findChildren<LinesGrid*>()) {
        g->lines()->onEdit = nullptr;
        g->lines()->blockSignals(true);
    }
}

void RecordForm::wireBars() {
    connect(bar_->addButton(), &QToolButton::clicked, this, guarded([this] { add(); }));
    connect(bar_->editButton(), &QToolButton::clicked, this, guarded([this] { edit(); }));
    connect(bar_->deleteButton(), &QToolButton::clicked, this, guarded([this] { remove(); }));
    connect(bar_->cancelButton(), &QToolButton::clicked, this, guarded([this] { cancel(); }));
    connect(bar_->saveButton(), &QToolButton::clicked, this, guarded([this] { save(); }));
    connect(bar_->printButton(), &QToolButton::clicked, this, guarded([this] { print(); }));
    if (!decl_.functionKeys)
        return;
    const int keys[] = {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7};
    QToolButton* buttons[] = {bar_->addButton(),    bar_->editButton(), bar_->deleteButton(),
                              bar_->cancelButton(), bar_->saveButton(), bar_->printButton()};
    for (int i = 0; i < 6; ++i)
        bindKey(keys[i], buttons[i], [this] {
            auto* doc = qobject_cast<DocumentForm*>(this);
            return !doc || doc->onDetailPage();
        });
}

BoundField* RecordForm::field(const QString& column) const {
    for (BoundField* b : bound_)
        if (b->field().column == column)
            return b;
    return nullptr;
}

void RecordForm::list(std::vector<Column> cols) {
    grid_ = new ListGrid(table_, std::move(cols), body());
    grid_->setGuard([this](const std::function<void()>& f) { return guard(f); });
    connect(grid_, &ListGrid::moved, this, guarded([this] { refreshForm(); }));
}

QWidget* RecordForm::fields(const Grid& g) {
    QWidget* w = FieldGrid::build(g, bound_, body());
    return w;
}

void RecordForm::sortOn(std::vector<std::pair<int, QString>> columns) {
    sortable_ = std::move(columns);
    if (!grid_)
        return;
    connect(grid_, &ListGrid::headerChosen, this, [this](int c) {
        for (const auto& [col, name] : sortable_) {
            if (col != c)
                continue;
            guard([&, &name = name] {
                table_.setOrder({name});
                table_.first();
                grid_->reload();
                ordered(c);
                refreshForm();
            });
        }
    });
}

void RecordForm::require(const QString& column, const QString& key) {
    checks_.push_back({column, [this, column, key](Transaction&) {
                           return table_.text(column).trimmed().isEmpty() ? key : QString();
                       }});
}

void RecordForm::unique(const QString& column, const QString& key) {
    // Exact, letter case counting; the row being saved does not count against itself.
    checks_.push_back({column, [this, column, key](Transaction& tx) {
                           const qint64 self = table_.adding() ? 0 : table_.recno();
                           return rows::taken(tx.db(), decl_.table, column, table_.value(column), self) ? key
                                                                                                        : QString();
                       }});
}

void RecordForm::verify(const QString& column, std::function<QString(Transaction&)> f) {
    checks_.push_back({column, std::move(f)});
}

void RecordForm::normalize(const QString& column, std::function<QVariant(const QVariant&)> f) {
    checks_.push_back({column, [this, column, f = std::move(f)](Transaction&) {
                           const QVariant v = f(table_.value(column));
                           table_.set(column, v);
                           showField(column);
                           return QString();
                       }});
}

void RecordForm::children(ChildRows* rows, ChildCommit when, std::function<QString()> key) {
    children_.push_back({rows, when, std::move(key)});
}

void RecordForm::runChecks(Transaction& tx) {
    for (const CheckStep& c : checks_)
        if (QString key = c.run(tx); !key.isEmpty())
            throw Refusal{key, {}, c.column};
}

void RecordForm::focusField(const QString& column) {
    BoundField* b = field(column);
    if (!b)
        return;
    // Every page that holds the field comes forward, from the outermost in.
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = b->editor(); w && w != this; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                pages.emplace_back(tabs, w);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        it->first->setCurrentWidget(it->second);
    b->editor()->setFocus(Qt::OtherFocusReason);
}

bool RecordForm::saveOnClose() {
    bool pending = false;
    for (const Child& c : children_)
        pending = pending || (c.when == ChildCommit::OnClose && c.rows->dirty());
    if (!pending)
        return true;
    return guard([&] {
        Transaction tx(station().db);
        for (const Child& c : children_)
            if (c.when == ChildCommit::OnClose)
                c.rows->save(tx);
        tx.commit();
    });
}

bool RecordForm::recordInWindow() const {
    if (decl_.dateColumn.isEmpty())
        return true;
    return inEditWindow(table_.row().date(decl_.dateColumn));
}

void RecordForm::showRecord() {
    const std::tuple<qint64, bool, int> now{table_.recno(), table_.adding(), opcode()};
    const bool reload = !editing() || now != shown_;
    shown_ = now;
    for (BoundField* b : bound_) {
        if (reload)
            b->load(table_);
        b->setEditable(editing());
    }
    for (const Child& c : children_) {
        guard([&] { c.rows->follow(c.key()); }, QStringLiteral("errmsg.data_lost"));
        c.rows->setEditable(editing());
    }
}

void RecordForm::showField(const QString& column) {
    for (BoundField* b : bound_)
        if (b->field().column == column)
            b->load(table_);
}

void RecordForm::refreshForm() {
    if (showing_)
        return;
    showing_ = true;
    const bool browsing = opcode() == Browsing;
    const bool hasRow = table_.hasRow() && !table_.adding();
    showRecord();
    bar_->addButton()->setEnabled(offers().add && browsing);
    bar_->editButton()->setEnabled(offers().edit && browsing && hasRow && recordInWindow());
    bar_->deleteButton()->setEnabled(offers().del && browsing && hasRow && recordInWindow());
    bar_->printButton()->setEnabled(offers().print && browsing);
    bar_->cancelButton()->setEnabled(editing());
    bar_->saveButton()->setEnabled(editing());
    if (move_)
        move_->setAll(browsing && hasRow);
    if (grid_) {
        grid_->followTable();
    }
    showing_ = false;
    AppForm::refreshForm();
}

void RecordForm::focusCursor() {
    if (decl_.cursor.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(decl_.cursor)) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    }
}

bool RecordForm::lockCurrent() {
    if (!table_.hasRow() || table_.adding())
        return true;
    return locks_.lock(table_.recno(), station().lockWait);
}

void RecordForm::add() {
    setOpcode(Adding);
    remembered_ = table_.hasRow() && !table_.adding() ? std::optional<qint64>(table_.recno()) : std::nullopt;
    table_.append();
    for (const auto& f : onAdd_)
        f(table_);
    refreshForm();
    focusCursor();
}

void RecordForm::edit() {
    if (!lockCurrent()) {
        errMsg(QStringLiteral("msg.record_in_use"));
        refreshForm();
        focusCursor();
        return;
    }
    if (table_.hasRow()) {
        table_.reload();
        setOpcode(Editing);
        remembered_ = table_.recno();
    }
    refreshForm();
    focusCursor();
}

void RecordForm::remove() {
    const bool checked = decl_.save == SaveStyle::Checked;
    setOpcode(Deleting);
    refreshForm();
    if (!checked && !lockCurrent()) {
        errMsg(QStringLiteral("msg.record_in_use"));
        refreshForm();
        focusCursor();
        setOpcode(Browsing);
        refreshForm();
        return;
    }
    beep();
    if (yn(QStringLiteral("yn.confirm_delete"))) {
        const QString code = logColumn_.isEmpty() ? QString() : table_.text(logColumn_).trimmed();
        bool ok = guard(
            [&] {
                Transaction tx(station().db);
                removing(tx);
                table_.remove(tx);
                if (!logColumn_.isEmpty())
                    addlog(station(), formName(), code + QStringLiteral("-delete"));
                tx.commit();
            },
            checked ? QStringLiteral("errmsg.delete_failed") : QStringLiteral("errmsg.Delete_Failed"));
        if (!ok)
            table_.revert();
        if (grid_)
            grid_->reload();
    }
    setOpcode(Browsing);
    refreshForm();
}

void RecordForm::cancel() {
    beep();
    if (yn(QStringLiteral("yn.abandon"))) {
        table_.revert();
        for (const Child& c : children_)
            if (c.when == ChildCommit::WithRecord)
                c.rows->revert();
        if (remembered_ && table_.recno() != *remembered_)
            table_.goTo(*remembered_);
        setOpcode(Browsing);
    }
    refreshForm();
}

bool RecordForm::takeFields() {
    for (BoundField* b : bound_) {
        if (b->field().fixed)
            continue;
        QString key;
        if (!b->store(table_, key)) {
            beep();
            errMsg(key);
            b->editor()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void RecordForm::save() {
    const bool checked = decl_.save == SaveStyle::Checked;
    if (!takeFields())
        return;
    const bool wasNew = table_.adding();
    if (!checked)
        locks_.unlockAll();
    QString code = logColumn_.isEmpty() ? QString() : table_.text(logColumn_).trimmed();
    QString refusedField;
    bool ok = guard(
        [&] {
            Transaction tx(station().db);
            try {
                runChecks(tx);
            } catch (const Refusal& r) {
                refusedField = r.field;
                throw;
            }
            if (!logColumn_.isEmpty())
                code = table_.text(logColumn_).trimmed(); // as the checks left it
            if (decl_.stamped) {
                const QString now = dates::toStoredTime(station().clock.now());
                table_.set(wasNew ? QStringLiteral("c_man") : QStringLiteral("e_man"), station().user);
                table_.set(wasNew ? QStringLiteral("c_time") : QStringLiteral("e_time"), now);
            }
            saving(tx);
            table_.save(tx);
            for (const Child& c : children_)
                if (c.when == ChildCommit::WithRecord)
                    c.rows->save(tx);
            if (!logColumn_.isEmpty())
                addlog(station(), formName(), code + (wasNew ? QStringLiteral("-new") : QStringLiteral("-edit")));
            tx.commit();
        },
        !decl_.saveFailed.isEmpty() ? decl_.saveFailed
        : checked                   ? QStringLiteral("errmsg.save_failed")
                                    : QStringLiteral("errmsg.Save_Failed"));
    if (!ok) {
        if (!refusedField.isEmpty())
            focusField(refusedField);
        if (!checked)
            lockCurrent(); // still editing: keep other editors out again
        return;
    }
    saved(wasNew);
    // An edited row whose place in the list stayed is shown in place; anything else reads the list again.
    if (grid_ && (wasNew || !grid_->pagedModel()->refreshRow(table_.row())))
        grid_->reload();
    if (!checked && wasNew) {
        setOpcode(Browsing);
        add(); // continuous entry: a new blank row is ready
        remembered_ = table_.hasRow() ? std::optional<qint64>() : std::nullopt;
        return;
    }
    setOpcode(Browsing);
    refreshForm();
    if (grid_)
        grid_->setFocus(Qt::OtherFocusReason);
}

void RecordForm::print() {
    if (!decl_.print.isEmpty())
        openLauncher(decl_.print);
}

void RecordForm::openLauncher(const QString& name) {
    const std::optional<qint64> at = table_.hasRow() ? std::optional<qint64>(table_.recno()) : std::nullopt;
    const QStringList order = table_.order();
    openScreen(name);
    if (at)
        table_.goTo(*at);
    // A launcher that ordered the table anew (by code) leaves it so: the list and its index label follow,
    // so that what the list shows is the order the moves walk.
    if (grid_ && table_.order() != order) {
        for (const auto& [col, name] : sortable_)
            if (QStringList{name} == table_.order())
                ordered(col);
        grid_->reload();
    }
    refreshForm();
}

void RecordForm::moveFirst() {
    table_.first();
    refreshForm();
}

void RecordForm::movePrevious() {
    if (table_.atBof()) {
        beep();
        msg(QStringLiteral("msg.already_top"));
        return;
    }
    table_.previous();
    refreshForm();
}

void RecordForm::moveNext() {
    if (table_.isEmpty()) {
        beep();
        msg(QStringLiteral("msg.no_record"));
        return;
    }
    if (!table_.next()) {
        table_.last();
        refreshForm();
        beep();
        msg(QStringLiteral("msg.already_last"));
        return;
    }
    refreshForm();
}

void RecordForm::moveLast() {
    table_.last();
    refreshForm();
}

bool RecordForm::readyToClose() {
    if (editing()) {
        cancel();
        if (editing())
            return false;
    }
    // Rows kept until the screen closes are written now; a failure is shown and the screen stays open,
    // so that nothing typed is lost unseen.
    if (!saveOnClose())
        return false;
    locks_.unlockAll();
    return true;
}

QWidget* RecordForm::initialFocus() const {
    if (grid_ && grid_->isVisibleTo(this))
        return grid_;
    for (BoundField* b : bound_)
        if (b->editor()->focusPolicy() & Qt::TabFocus)
            return b->editor();
    return nullptr;
}

void RecordForm::addMoveBar(bool keys, const std::function<bool()>& when) {
    move_ = new MoveBar(station().lang, this);
    connect(move_->firstButton(), &QToolButton::clicked, this, guarded([this] { moveFirst(); }));
    connect(move_->previousButton(), &QToolButton::clicked, this, guarded([this] { movePrevious(); }));
    connect(move_->nextButton(), &QToolButton::clicked, this, guarded([this] { moveNext(); }));
    connect(move_->lastButton(), &QToolButton::clicked, this, guarded([this] { moveLast(); }));
    if (!keys)
        return;
    bindKey(Qt::Key_Home, move_->firstButton(), when);
    bindKey(Qt::Key_PageUp, move_->previousButton(), when);
    bindKey(Qt::Key_PageDown, move_->nextButton(), when);
    bindKey(Qt::Key_End, move_->lastButton(), when);
}

QWidget* RecordForm::barsRow(QWidget* parent) {
    auto* bars = new QWidget(parent);
    auto* row = new QHBoxLayout(bars);
    row->setContentsMargins(0, 0, 0, 0);
    if (move_) {
        row->addWidget(move_);
        row->addSpacing(24);
    }
    row->addWidget(bar_);
    row->addStretch(1);
    return bars;
}

// --- m_record_form2 ---------------------------------------------------------------------------

CodeTableForm::CodeTableForm(const FormContext& ctx, RecordSetup decl)
    : RecordForm(ctx, std::move(decl)) {}

void CodeTableForm::page(const Grid& g) {
    if (grid_) {
        grid_->setMinimumHeight(220);
        bodyLayout()->addWidget(grid_, 1);
    }
    bodyLayout()->addWidget(fields(g));
    addBottomRow(bar_);
    table().first();
    setMinimumWidth(600);
}

// --- find box ------------------------------------------------------------------------------------

FindBox::FindBox(const QString& lang, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* findLabel = new QLabel(InLanguages{"檢索:", "Find:", "检索:"}.in(lang), this);
    findLabel->setObjectName(QStringLiteral("Applabel1"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Apptextbox1"));
    edit_->setAccessibleName(findLabel->text());
    findLabel->setBuddy(edit_);
    auto* indexLabel = new QLabel(InLanguages{"索引鍵:", "Index:", "索引键:"}.in(lang), this);
    indexLabel->setObjectName(QStringLiteral("Applabel2"));
    index_ = new QLineEdit(this);
    index_->setObjectName(QStringLiteral("I_LABEL"));
    index_->setProperty("caption", true); // shows the heading of the list's order
    index_->setEnabled(false);
    index_->setAccessibleName(indexLabel->text());
    row->addWidget(findLabel);
    row->addWidget(edit_, 1);
    row->addSpacing(12);
    row->addWidget(indexLabel);
    row->addWidget(index_);
    connect(edit_, &QLineEdit::textEdited, this, &FindBox::typed);
}

void FindBox::setIndexCaption(const QString& c) {
    index_->setText(c);
}

// --- m_record_form -------------------------------------------------------------------------------

MasterForm::MasterForm(const FormContext& ctx, RecordSetup decl)
    : RecordForm(ctx, std::move(decl)) {
    find_ = new FindBox(ctx.station.lang, body());
    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("Apppageframe1"));
    addMoveBar();
    connect(find_, &FindBox::typed, this, [this](const QString& t) {
        guard([&] {
            table().seek(t.trimmed());
            refreshForm();
        });
    });
}

QWidget* MasterForm::page(const QString& caption, const Grid& g, QWidget* extra) {
    auto* p = new QWidget(pages_);
    auto* lay = new QVBoxLayout(p);
    lay->setContentsMargins(8, 10, 8, 8);
    lay->addWidget(fields(g));
    if (qobject_cast<QAbstractButton*>(extra)) {
        // A button of the page sits at its right, under the fields.
        extra->setParent(p);
        lay->addWidget(extra, 0, Qt::AlignRight);
        lay->addStretch(1);
    } else if (extra) {
        extra->setParent(p);
        lay->addWidget(extra, 1);
    } else {
        lay->addStretch(1);
    }
    pages_->addTab(p, caption);
    if (pages_->count() == 1) {
        bodyLayout()->addWidget(find_);
        auto* middle = new QHBoxLayout;
        middle->setSpacing(12);
        if (grid_) {
            grid_->setMinimumWidth(300);
            middle->addWidget(grid_, 2);
            find_->setIndexCaption(grid_->pagedModel()->columns().front().caption);
        }
        middle->addWidget(pages_, 3);
        bodyLayout()->addLayout(middle, 1);
        addBottomRow(barsRow(body()));
        table().first();
    }
    return p;
}

void MasterForm::quickSearch(const QString& caption, QStringList columns) {
    quickColumns_ = std::move(columns);
    auto* label = new QLabel(caption, find_);
    label->setObjectName(QStringLiteral("lblquick"));
    quick_ = new QLineEdit(find_);
    quick_->setObjectName(QStringLiteral("txtquick"));
    quick_->setAccessibleName(caption);
    label->setBuddy(quick_);
    auto* row = static_cast<QHBoxLayout*>(find_->layout());
    row->insertSpacing(2, 12);
    row->insertWidget(3, label);
    row->insertWidget(4, quick_, 1);
    quick_->installEventFilter(this);
}

void MasterForm::searchFor(const QString& words) {
    quick_->setText(words);
    applyQuickSearch();
}

void MasterForm::applyQuickSearch() {
    if (quick_->text() == quickText_)
        return;
    quickText_ = quick_->text();
    const search::Condition c = search::inJoined(quickColumns_, search::words(quickText_));
    table().setFilter(c.where, c.params);
    guard([&] { table().first(); }, QStringLiteral("errmsg.data_lost"));
    if (grid_)
        grid_->reload();
    refreshForm();
}

bool MasterForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == quick_ && e->type() == QEvent::FocusOut)
        applyQuickSearch();
    return RecordForm::eventFilter(watched, e);
}

void MasterForm::ordered(int listColumn) {
    const auto& cols = grid_->pagedModel()->columns();
    if (listColumn >= 0 && listColumn < int(cols.size())) {
        orderColumn_ = listColumn;
        find_->setIndexCaption(cols[size_t(listColumn)].caption);
    }
}

void MasterForm::refreshForm() {
    const bool browsing = opcode() == Browsing;
    find_->edit()->setEnabled(browsing);
    if (quick_)
        quick_->setEnabled(browsing);
    for (QWidget* w : browsingOnly_)
        w->setEnabled(browsing);
    for (QWidget* w : editingOnly_)
        w->setEnabled(editing());
    if (grid_) {
        grid_->setEnabled(browsing);
        // The header's caption in the user's language, once the captions are translated.
        find_->setIndexCaption(grid_->model()->headerData(orderColumn_, Qt::Horizontal).toString());
    }
    RecordForm::refreshForm();
}

// --- m_record_form1 ------------------------------------------------------------------------------

DocumentForm::DocumentForm(const FormContext& ctx, RecordSetup decl, const QString& listCaption,
                           const QString& detailCaption)
    : RecordForm(ctx, std::move(decl)) {
    find_ = new FindBox(ctx.station.lang, body());
    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("Apppageframe1"));
    pages_->setCornerWidget(find_, Qt::TopRightCorner);
    detailPage_ = new QWidget(pages_);
    auto* lay = new QVBoxLayout(detailPage_);
    lay->setContentsMargins(8, 10, 8, 8);
    addMoveBar(true, [this] { return onDetailPage(); });
    connect(find_, &FindBox::typed, this, [this](const QString& t) {
        guard([&] {
            table().seek(t.trimmed());
            refreshForm();
        });
    });
    pageCaptions_ = {listCaption, detailCaption};
}

bool DocumentForm::onDetailPage() const {
    return pages_->currentIndex() == 1;
}

void DocumentForm::detail(const Grid& g) {
    static_cast<QVBoxLayout*>(detailPage_->layout())->addWidget(fields(g));
    if (pages_->count() == 0) {
        auto* listPage = new QWidget(pages_);
        auto* l = new QVBoxLayout(listPage);
        l->setContentsMargins(0, 8, 0, 0);
        if (grid_) {
            l->addWidget(grid_);
            find_->setIndexCaption(grid_->pagedModel()->columns().front().caption);
        }
        pages_->addTab(listPage, pageCaptions_[0]);
        pages_->addTab(detailPage_, pageCaptions_[1]);
        bodyLayout()->addWidget(pages_, 1);
        static_cast<QVBoxLayout*>(detailPage_->layout())->addWidget(barsRow(detailPage_));
        addBottomRow(nullptr);
        connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
            if (i == 0 && grid_)
                grid_->setFocus();
            guard([this] { refreshForm(); });
        });
        table().first();
    }
}

void DocumentForm::detailWidget(QWidget* w, int stretch) {
    // Above the bars, which stay last on the page.
    auto* lay = static_cast<QVBoxLayout*>(detailPage_->layout());
    lay->insertWidget(std::max(0, lay->count() - 1), w, stretch);
}

void DocumentForm::refreshForm() {
    const bool browsing = opcode() == Browsing;
    find_->edit()->setEnabled(browsing);
    if (grid_) {
        grid_->setEnabled(browsing);
        // The header's caption in the user's language, once the captions are translated.
        find_->setIndexCaption(grid_->model()->headerData(orderColumn_, Qt::Horizontal).toString());
    }
    // The bars act only on page 2.
    const bool detail = onDetailPage();
    RecordForm::refreshForm();
    if (!detail) {
        move_->setAll(false);
    }
}

} // namespace orl::ui
