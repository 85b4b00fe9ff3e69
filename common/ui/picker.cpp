/*
 * Shows a table in a list grid and hands back the key of the row the user settles on as the form's
 * result. The grid, the find box and the filter box all work on one table cursor: each moves it or
 * narrows the table, the grid is brought to its row, and takeCurrent copies that row's key into
 * the result. Closing always reports Accepted, so a caller such as LookupCombo::openPicker tells a
 * choice from none by whether the result is empty.
 */
#include "ui/picker.h"

#include "store/search.h"
#include "ui/languages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace orl::ui {

// The base form copies the name and caption before setup is moved from, and table_ reads
// setup_.table, so setup_ has to be declared ahead of table_. There must be at least one column,
// since the first gives the opening order and heading.
PickerForm::PickerForm(const FormContext& ctx, PickerSetup setup)
    : AppForm(ctx, {setup.name.toUpper(), setup.caption, true})
    , setup_(std::move(setup))
    , table_(ctx.station.db, setup_.table) {
    setResult(QString());
    table_.setOrder({setup_.columns.front().order});
    std::vector<Column> cols;
    for (const PickerColumn& c : setup_.columns)
        cols.push_back({c.caption, c.column, c.kind, 2, c.width});
    grid_ = new ListGrid(table_, std::move(cols), body());
    grid_->setObjectName(QStringLiteral("grid1"));
    grid_->setMinimumSize(460, 300);
    grid_->installEventFilter(this);

    const QString colon = setup_.spacedColons ? QStringLiteral(" :") : QStringLiteral(":");
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(8);
    auto labelled = [&](const QString& caption, const QString& name, int row, int col) {
        auto* l = new QLabel(caption + colon, body());
        l->setObjectName(QStringLiteral("lbl_") + name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new QLineEdit(body());
        e->setObjectName(name);
        e->setAccessibleName(caption);
        l->setBuddy(e);
        boxes->addWidget(l, row, col);
        boxes->addWidget(e, row, col + 1);
        return e;
    };
    find_ = labelled(QStringLiteral("檢索"), QStringLiteral("txtfind"), 0, 0);
    filter_ = labelled(QStringLiteral("過濾"), QStringLiteral("txtfilter"), 0, 2);
    index_ = labelled(QStringLiteral("索引"), QStringLiteral("I_LABEL"), 1, 0);
    index_->setReadOnly(true);
    index_->setFocusPolicy(Qt::NoFocus);
    index_->setProperty("caption", true); // shows the heading of the list's order
    index_->setText(setup_.columns.front().caption);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    bodyLayout()->addLayout(boxes);
    bodyLayout()->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Y 確定"), body());
    ok->setObjectName(QStringLiteral("cmdok"));
    ok->setIcon(QIcon());
    auto* quit = new QPushButton(QStringLiteral("&Q 離開"), body());
    quit->setObjectName(QStringLiteral("cmdquit"));
    ok_ = ok;
    quit_ = quit;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    bodyLayout()->addLayout(buttons);
    // The base form's close button is hidden; F12 still closes, leaving the result as the list left it.
    closeButton()->hide();
    for (auto* sc : findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(Qt::Key_F12)) {
            // Without dropping the inherited connection, one F12 would run the base form's handler
            // as well as this one.
            sc->disconnect();
            connect(sc, &QShortcut::activated, this, [this] { done(QDialog::Accepted); });
        }

    connect(ok, &QPushButton::clicked, this, &PickerForm::choose);
    connect(quit, &QPushButton::clicked, this, &PickerForm::quit);
    connect(grid_, &ListGrid::moved, this, &PickerForm::takeCurrent);
    connect(grid_, &ListGrid::headerChosen, this, &PickerForm::orderBy);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid())
            choose();
    });
    // Seeks again at each change of the text. The result is taken here directly, so it does not
    // depend on the grid reporting a move.
    connect(find_, &QLineEdit::textChanged, this, [this](const QString& t) {
        guard([&] { table_.seek(t.trimmed()); }, QStringLiteral("errmsg.data_lost"));
        grid_->followTable();
        takeCurrent();
    });
    filter_->installEventFilter(this);
    guard([&] { table_.first(); }, QStringLiteral("errmsg.data_lost"));
    grid_->followTable();
    setMinimumWidth(560);
}

QAbstractButton* PickerForm::okButton() const {
    return ok_;
}
QAbstractButton* PickerForm::quitButton() const {
    return quit_;
}

// The grid's FocusIn runs takeCurrent, so starting there makes the first row the result before the
// user has moved at all.
QWidget* PickerForm::initialFocus() const {
    return grid_;
}

void PickerForm::takeCurrent() {
    setResult(table_.hasRow() ? table_.text(setup_.key) : QString());
}

void PickerForm::choose() {
    takeCurrent();
    done(QDialog::Accepted);
}

// Clears the key that moving through the list has already put in the result; otherwise leaving
// would count as a choice.
void PickerForm::quit() {
    setResult(QString());
    done(QDialog::Accepted);
}

// The grid's columns were built from setup_.columns in the same order, so the section clicked
// indexes both. A column without an order leaves the list as it is.
void PickerForm::orderBy(int column) {
    const PickerColumn& c = setup_.columns[size_t(column)];
    if (c.order.isEmpty())
        return;
    table_.setOrder({c.order});
    orderColumn_ = column;
    index_->setText(grid_->model()->headerData(column, Qt::Horizontal).toString());
    guard([&] { table_.first(); }, QStringLiteral("errmsg.data_lost"));
    grid_->reload();
    takeCurrent();
}

void PickerForm::applyFilter() {
    // Leaving the box with its text unchanged keeps the current row and reads nothing again.
    if (filter_->text() == filterText_)
        return;
    filterText_ = filter_->text();
    const QStringList words = search::words(filterText_);
    const search::Condition c = search::inPadded(setup_.key, setup_.keyWidth, setup_.nameColumn, words);
    table_.setFilter(c.where, c.params);
    guard(
        [&] {
            // A restriction starts from the first row; lifting it leaves the list where it was.
            if (!words.isEmpty() || !table_.hasRow() || !table_.goTo(table_.recno()))
                table_.first();
        },
        QStringLiteral("errmsg.data_lost"));
    // The rows held by the grid were read under the former filter.
    grid_->reload();
    takeCurrent();
}

void PickerForm::showEvent(QShowEvent* e) {
    AppForm::showEvent(e);
    // The header's caption in the user's language, once the captions are translated.
    index_->setText(grid_->model()->headerData(orderColumn_, Qt::Horizontal).toString());
}

bool PickerForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_ && e->type() == QEvent::FocusIn)
        takeCurrent();
    // The event still goes on to the line edit, which needs it to finish losing the focus.
    if (watched == filter_ && e->type() == QEvent::FocusOut)
        applyFilter();
    if (watched == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const ushort code = t.at(0).unicode();
            // The letters A to Z, [ \ ] ^ _ ` and a to t put themselves into the find box.
            if (code >= 65 && code <= 116)
                find_->setText(t);
            // Other printable characters stop here too, so the view's own type-to-search does not
            // move the row; control characters such as Tab, code 9, go on to the grid.
            if (code >= 32)
                return true;
        }
    }
    return AppForm::eventFilter(watched, e);
}

} // namespace orl::ui
