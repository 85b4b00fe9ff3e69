/*
 * Edits the lines that belong to one parent record in a grid, holding the edits in memory until
 * the screen saves. LinesModel shows the rows whose link column equals the followed key, overlaid
 * with three pending sets: added, changed and deleted. A typed cell goes from the delegate's
 * editor through setData, which parses and checks it, to set, which records it and tells the
 * screen. save writes the sets inside the caller's transaction and leaves clearing them to an
 * after-commit callback. LinesGrid moves between and sizes the cells, and LinesBox puts the
 * buttons under them.
 */
#include "ui/lines.h"

#include "base/dates.h"
#include "base/text.h"
#include "store/rows.h"
#include "ui/appform.h"
#include "ui/lookup.h"
#include "ui/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orl::ui {

// --- the model -----------------------------------------------------------------------------------

namespace {

// Whether a value a cell editor hands back is the one the line already holds: a cell passed through, or
// opened and left as it was, changes nothing, so no step of the screen runs on it.
bool holds(const QVariant& held, const QVariant& stored, Kind kind) {
    switch (kind) {
    case Kind::Number:
    case Kind::Whole:
    case Kind::Check:
        // Numbers are compared in their stored form: for Kind::Number 1.5 is 1500000 on both
        // sides. A held value that is not valid never matches, so committing 0 over it still
        // records a 0.
        return held.isValid() && held.toLongLong() == stored.toLongLong();
    default:
        // Stored texts may carry the blanks of a fixed width; a text committed never does.
        return text::rtrim(held.toString()) == stored.toString();
    }
}

} // namespace

LinesModel::LinesModel(Database& db, LinesSetup setup, QObject* parent)
    : QAbstractTableModel(parent)
    , db_(db)
    , setup_(std::move(setup)) {}

void LinesModel::setSource(const QString& column, LookupSource source) {
    for (LineColumn& c : setup_.columns)
        if (c.column == column) {
            // The first column of that name takes the list; an unknown name changes nothing.
            // createEditor reads the source when a cell opens, so the new list serves the next
            // editor.
            c.source = std::move(source);
            return;
        }
}

int LinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

int LinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(setup_.columns.size());
}

QVariant LinesModel::shown(const Line& l, const LineColumn& c, int role) const {
    // Tested before the kind: such a cell shows a text worked out from the line's current values,
    // pending edits included, and setData refuses to write to it.
    if (c.compute)
        return role == Qt::EditRole || role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? c.compute(l.values)
                                                                                                 : QVariant();
    // Only the check state is answered, so no 0 or 1 is drawn beside the box.
    if (c.kind == Kind::Check)
        return role == Qt::CheckStateRole ? QVariant(l.values.flag(c.column) ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    // An editor starts from the same formatted text that the cell shows, and setData has to parse
    // that text back on a commit.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole)
        return display(l.values.value(c.column), c.kind, c.places);
    return {};
}

QVariant LinesModel::data(const QModelIndex& idx, int role) const {
    // The unchecked vector accesses below rely on this test to keep row and column in range.
    if (!checkIndex(idx, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LineColumn& c = setup_.columns[size_t(idx.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((c.kind == Kind::Number || c.kind == Kind::Whole ? Qt::AlignRight : Qt::AlignLeft) |
                          (c.kind == Kind::Memo ? Qt::AlignTop : Qt::AlignVCenter)));
    return shown(lines_[size_t(idx.row())], c, role);
}

QVariant LinesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= int(setup_.columns.size()))
        return {};
    const LineColumn& c = setup_.columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return c.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((c.kind == Kind::Number || c.kind == Kind::Whole ? Qt::AlignRight
                                                  : c.kind == Kind::Check                         ? Qt::AlignHCenter
                                                                                                  : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    return {};
}

bool LinesModel::setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role) {
    if (o != Qt::Horizontal || section < 0 || section >= int(setup_.columns.size()) ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // The caption is also the accessible name of the cell editors and the title of the chooser
    // dialog, so a translated header reaches those too.
    setup_.columns[size_t(section)].caption = v.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

Qt::ItemFlags LinesModel::flags(const QModelIndex& idx) const {
    if (!checkIndex(idx, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const LineColumn& c = setup_.columns[size_t(idx.column())];
    // A chooser cell is filled by its dialog, never typed into.
    if (editable_ && c.editable && !c.compute && c.kind != Kind::Chooser)
        f |= c.kind == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

// True means the value was accepted, even when it equals the held one and set is therefore not
// called. False means that the cell or the role takes no edit, or that the value was refused, in
// which case the message key goes out through `refused`.
bool LinesModel::setData(const QModelIndex& idx, const QVariant& v, int role) {
    if (!checkIndex(idx, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !editable_)
        return false;
    const LineColumn& c = setup_.columns[size_t(idx.column())];
    if (!c.editable || c.compute)
        return false;
    const QVariant held = lines_[size_t(idx.row())].values.value(c.column);
    if (role == Qt::CheckStateRole && c.kind == Kind::Check) {
        // Only Qt::Checked stores 1; a partly checked state stores 0.
        const qlonglong on = v.toInt() == Qt::Checked ? 1 : 0;
        if (!holds(held, on, c.kind))
            set(idx.row(), c.column, on);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const QString s = v.toString();
    QVariant stored;
    refusal_.clear();
    switch (c.kind) {
    case Kind::Number: {
        // A blank entry counts as zero. Other text is parsed with the column's number of decimals,
        // and a bound of zero means no limit. With a bound of 1000 and two decimals, -1000 and
        // 1000 pass while 1000.01 is refused as too great.
        auto d = s.trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(s.trimmed(), c.places);
        if (!d)
            refusal_ = QStringLiteral("errmsg.not_a_number");
        else if (!c.bound.isZero() && (*d > c.bound || *d < -c.bound))
            refusal_ = QStringLiteral("errmsg.amount_too_great");
        else
            stored = qlonglong(d->millionths());
        break;
    }
    case Kind::Whole: {
        bool ok = true;
        // Blank stores 0 here too; a text such as 12a leaves `ok` false and is refused.
        qlonglong n = s.trimmed().isEmpty() ? 0 : s.trimmed().toLongLong(&ok);
        if (!ok)
            refusal_ = QStringLiteral("errmsg.not_a_number");
        else
            stored = n;
        break;
    }
    case Kind::Date: {
        auto d = dates::parseTyped(s);
        if (!d)
            refusal_ = QStringLiteral("errmsg.not_a_date");
        else
            stored = dates::toStored(*d);
        break;
    }
    default:
        // A maxLength of 0 sets no bound. The length test gets the text as typed; trailing blanks
        // are cut only from the stored value, which is the form `holds` expects.
        if (c.maxLength > 0 && !text::fits(s, c.maxLength))
            refusal_ = QStringLiteral("errmsg.value_too_long");
        else
            stored = text::rtrim(s);
    }
    if (!refusal_.isEmpty()) {
        emit refused(refusal_);
        return false;
    }
    if (!holds(held, stored, c.kind))
        set(idx.row(), c.column, stored);
    return true;
}

// Writes a value that is already in stored form into the line and its pending set. It does not ask
// whether the cell is editable, so a screen's onEdit can fill columns the user cannot type in. A
// set made from onEdit runs onEdit again, so that chain has to end by itself.
void LinesModel::set(int row, const QString& column, const QVariant& stored) {
    if (row < 0 || row >= int(lines_.size()))
        return;
    Line& l = lines_[size_t(row)];
    l.values.set(column, stored);
    // Ids above zero are the record numbers of stored rows. Any other line was added here and has
    // a second copy in added_, which must get the value as well because save inserts from that
    // copy.
    if (l.id > 0) {
        changed_[l.id][column] = stored;
    } else {
        for (Line& a : added_)
            if (a.id == l.id)
                a.values.set(column, stored);
    }
    // The whole row is announced, not just the one cell, since computed cells may depend on the
    // edited column.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    if (onEdit)
        onEdit(*this, row, column);
    emit linesChanged();
}

void LinesModel::follow(const QString& key) {
    // followed_ tells a first call with an empty key from a repeated one; without it, an empty key
    // equal to the initial key_ would never be read.
    if (followed_ && key == key_)
        return;
    key_ = key;
    followed_ = true;
    readLines();
}

// The new list is built in full before the model is reset, so a read that throws leaves the lines
// on show as they were.
void LinesModel::readLines() {
    std::vector<Line> fresh;
    // A parent without a key has no stored rows of its own: only the lines typed for it here.
    if (!key_.isEmpty()) {
        for (Record& r : rows::byKey(db_, setup_.table, setup_.link, key_)) {
            const qint64 id = r.recno();
            if (deleted_.count(id))
                continue;
            if (auto it = changed_.find(id); it != changed_.end())
                for (const auto& [k, v] : it->second)
                    r.set(k, v);
            fresh.push_back({id, std::move(r)});
        }
    }
    // Lines added for other parents stay in added_, unseen, until their key is followed.
    for (const Line& a : added_)
        if (a.values.text(setup_.link) == key_)
            fresh.push_back(a);
    beginResetModel();
    lines_ = std::move(fresh);
    endResetModel();
    emit linesChanged();
}

// Writes the pending lines of every parent that was edited, not just the followed one. An update
// that reports false ends the save with ConflictError, so the caller's transaction must not be
// committed after it.
void LinesModel::save(Transaction& tx) {
    Database& db = tx.db();
    for (const Line& a : added_)
        rows::insert(db, setup_.table, a.values);
    for (const auto& [id, values] : changed_)
        if (!deleted_.count(id) && !rows::update(db, setup_.table, id, values))
            throw ConflictError(setup_.table);
    for (qint64 id : deleted_)
        rows::remove(db, setup_.table, id);
    // The sets are emptied only in this callback, so a save that throws above keeps the user's
    // edits for another try. Reading again gives the added lines their record numbers in place of
    // the temporary ids. The model must still exist when the callback runs.
    db.afterCommit([this] {
        added_.clear();
        changed_.clear();
        deleted_.clear();
        readLines();
    });
}

void LinesModel::revert() {
    added_.clear();
    changed_.clear();
    deleted_.clear();
    if (followed_)
        readLines();
}

bool LinesModel::dirty() const {
    return !added_.empty() || !changed_.empty() || !deleted_.empty();
}

void LinesModel::setEditable(bool on) {
    if (editable_ == on)
        return;
    editable_ = on;
    // No value has changed, but the flags of the cells depend on editable_, so the views are told
    // to draw them again.
    if (!lines_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Adds a pending line for `key`, or for the followed parent when `key` is empty. Returns its row,
// or -1 when it belongs to another parent; the line is then kept in added_ and appears once that
// key is followed.
int LinesModel::append(const QString& key) {
    const QString k = key.isEmpty() ? key_ : key;
    // Counting down gives each added line an id of its own that cannot meet a stored record
    // number.
    Line l{nextId_--, {}};
    if (setup_.defaults)
        setup_.defaults(l.values);
    // Set after the defaults, so that these cannot replace the parent's key.
    l.values.set(setup_.link, k);
    // This copy is the one save inserts, the copy in lines_ is the one the grid shows; set and
    // removeLine find this one by its id.
    added_.push_back(l);
    if (k != key_)
        return -1;
    const int row = int(lines_.size());
    beginInsertRows({}, row, row);
    lines_.push_back(std::move(l));
    endInsertRows();
    emit linesChanged();
    return row;
}

bool LinesModel::removeLine(int row) {
    if (row < 0 || row >= int(lines_.size()))
        return false;
    const qint64 id = lines_[size_t(row)].id;
    // A stored line is only marked for save to remove, and its pending changes are dropped since
    // there will be no row to update. An added line just leaves added_ and never reaches the
    // database.
    if (id > 0) {
        deleted_.insert(id);
        changed_.erase(id);
    } else {
        added_.erase(std::remove_if(added_.begin(), added_.end(), [id](const Line& a) { return a.id == id; }),
                     added_.end());
    }
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
    emit linesChanged();
    return true;
}

// Sums the lines on show with their pending edits; lines added for other parents are not counted.
Decimal LinesModel::total(const QString& column) const {
    Decimal sum;
    for (const Line& l : lines_)
        sum += l.values.decimal(column);
    return sum;
}

// --- the cell editors ----------------------------------------------------------------------------

LookupDelegate::LookupDelegate(AppForm* form, const LinesModel* model, QObject* parent)
    : CentredCheckDelegate(parent)
    , form_(form)
    , model_(model) {}

QWidget* LookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const {
    const LineColumn& c = model_->setup().columns[size_t(idx.column())];
    // A picker without a list is enough for the lookup editor, and this test comes before the
    // kind, so a memo column with a source gets the combo too.
    if (c.source || !c.picker.isEmpty()) {
        auto* combo = new LookupCombo(form_, c.picker, c.source, c.allowEmpty, parent);
        combo->setAccessibleName(c.caption);
        return combo;
    }
    if (c.kind == Kind::Memo) {
        auto* e = new QPlainTextEdit(parent);
        // Tab leaves the memo instead of typing a tab character into it.
        e->setTabChangesFocus(true);
        e->setAccessibleName(c.caption);
        return e;
    }
    QWidget* w = CentredCheckDelegate::createEditor(parent, opt, idx);
    if (w)
        w->setAccessibleName(c.caption);
    return w;
}

bool LookupDelegate::eventFilter(QObject* editor, QEvent* e) {
    auto* combo = qobject_cast<LookupCombo*>(editor);
    // The picker takes the focus from the cell. The base filter would treat that as leaving the
    // cell, commit the text and close the editor that the picker is still to fill.
    if (combo && combo->picking() && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide))
        return false;
    if (combo && !combo->allowsEmpty() && e->type() == QEvent::KeyPress && combo->value().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A blank entry is never taken, even one that was blank when the cell opened: the picker (when the
            // column has one) and then the list, the cell keeping the focus.
            QPointer<LookupCombo> alive(combo);
            // The editor may be deleted while the picker is open, so the combo is touched again
            // only if the QPointer still holds it; otherwise the key is swallowed.
            combo->openPicker();
            if (!alive)
                return true;
            if (combo->value().isEmpty()) {
                combo->showPopup();
                return true;
            }
        }
    }
    // value() is asked again because the picker above may just have filled it. A picked code
    // passes the same check as a typed one before the base filter takes the key as a commit.
    if (combo && !combo->allowsEmpty() && e->type() == QEvent::KeyPress && !combo->value().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // An entry that begins no item is not taken either, nor a prefix still to be completed: the list
        // drops down and the cell keeps the focus.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            !combo->check()) {
            if (!combo->view()->isVisible())
                combo->showPopup();
            return true;
        }
    }
    return CentredCheckDelegate::eventFilter(editor, e);
}

void LookupDelegate::setEditorData(QWidget* editor, const QModelIndex& idx) const {
    if (auto* combo = qobject_cast<LookupCombo*>(editor)) {
        combo->setEditText(idx.data(Qt::EditRole).toString());
        return;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
        e->setPlainText(idx.data(Qt::EditRole).toString());
        return;
    }
    CentredCheckDelegate::setEditorData(editor, idx);
}

void LookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const {
    if (auto* combo = qobject_cast<LookupCombo*>(editor)) {
        // The answer of setData is not needed here: a refusal reaches the form through the
        // `refused` signal that LinesGrid connects.
        model->setData(idx, combo->value());
        return;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
        model->setData(idx, e->toPlainText());
        return;
    }
    CentredCheckDelegate::setModelData(editor, model, idx);
}

// --- the grid ------------------------------------------------------------------------------------

void LinesGrid::showRows(int n) {
    // Header, n rows and both edges of the frame: with rows of 25 pixels, n = 4 asks for 100
    // pixels plus header and frame. The row height is read at the time of the call, so a
    // setRowHeight belongs before it.
    setMinimumHeight(horizontalHeader()->sizeHint().height() + n * verticalHeader()->defaultSectionSize() +
                     2 * frameWidth());
}

LinesGrid::LinesGrid(AppForm* form, LinesModel* model, QWidget* parent)
    : QTableView(parent)
    , model_(model) {
    setObjectName(QStringLiteral("grdlines"));
    setModel(model);
    setItemDelegate(new LookupDelegate(form, model, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(25);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("lines"));
    // The model knows no form, so its refusals become the form's error messages here; a grid
    // without a form drops them.
    connect(model, &LinesModel::refused, this, [form](const QString& key) {
        if (form)
            form->errMsg(key);
    });
    // A chooser cell opens its file chooser on a double click; cancelling it empties the cell.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& idx) {
        const LineColumn& c = model_->setup().columns[size_t(idx.column())];
        if (c.kind != Kind::Chooser || !model_->editable())
            return;
        QFileDialog d(window(), c.caption, QFileInfo(idx.data(Qt::EditRole).toString()).path());
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        const bool chosen = d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty();
        const QString path = chosen ? QDir::toNativeSeparators(d.selectedFiles().first()) : QString();
        // Choosing the file already held, or cancelling on an empty cell, is no edit and leaves
        // the line out of the pending sets.
        if (!holds(model_->line(idx.row()).value(c.column), path, c.kind))
            model_->set(idx.row(), c.column, path);
    });
    sizeColumns();
}

// Tab and Shift+Tab arrive here as MoveNext and MovePrevious. While the lines are editable they go
// to the nearest visible cell that opens an editor, passing over computed, check and chooser
// cells, whose flags lack ItemIsEditable. With 3 columns, a step on from row 0, column 2 makes c
// 3, which wraps to column 0 of row 1. When the search runs off either end, the table's usual move
// applies.
QModelIndex LinesGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers mods) {
    const QModelIndex cur = currentIndex();
    if ((action == MoveNext || action == MovePrevious) && model_->editable() && cur.isValid()) {
        const int cols = model()->columnCount();
        const int rows = model()->rowCount();
        int r = cur.row();
        int c = cur.column();
        for (int step = 0; step < rows * cols; ++step) {
            c += action == MoveNext ? 1 : -1;
            if (c >= cols) {
                c = 0;
                ++r;
            } else if (c < 0) {
                c = cols - 1;
                --r;
            }
            if (r < 0 || r >= rows)
                break;
            const QModelIndex i = model()->index(r, c);
            if (!isColumnHidden(c) && (model()->flags(i) & Qt::ItemIsEditable))
                return i;
        }
    }
    return QTableView::moveCursor(action, mods);
}

void LinesGrid::setRowHeight(int px) {
    verticalHeader()->setDefaultSectionSize(px);
    // Text wraps only in rows above 30 pixels: the constructor's 25 keeps one line, while 60
    // wraps.
    setWordWrap(px > 30);
}

// Gives the grid the focus, which a clicked button may hold, and makes the cell current before its
// editor opens, so that Tab moves on from there. An unknown column does nothing.
void LinesGrid::editCell(int row, const QString& column) {
    const auto& cols = model_->setup().columns;
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].column == column) {
            const QModelIndex idx = model_->index(row, c);
            setFocus(Qt::OtherFocusReason);
            setCurrentIndex(idx);
            scrollTo(idx);
            edit(idx);
            return;
        }
}

void LinesGrid::sizeColumns() {
    const auto& cols = model_->setup().columns;
    int fixedWidth = 0, flexible = 0;
    for (const LineColumn& c : cols) {
        if (c.width > 0)
            fixedWidth += c.width;
        else
            ++flexible;
    }
    // Columns with a width keep it and the others share the rest, at least 60 pixels each. A
    // viewport of 600 with fixed widths of 200 and 100 leaves 300, so two flexible columns get 150
    // each; were only 100 left, each would get 60 and not 50.
    const int avail = std::max(0, viewport()->width() - fixedWidth);
    for (int i = 0; i < int(cols.size()); ++i)
        setColumnWidth(i, cols[size_t(i)].width > 0 ? cols[size_t(i)].width
                                                    : std::max(60, flexible ? avail / flexible : 80));
}

void LinesGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // The flexible columns share the viewport's width, so their part is worked out again at each
    // resize.
    sizeColumns();
}

// --- the box with its buttons --------------------------------------------------------------------

LinesBox::LinesBox(AppForm* form, LinesModel* model, QString firstCell, QWidget* parent)
    : QWidget(parent)
    , form_(form)
    , model_(model)
    , firstCell_(std::move(firstCell)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(6);
    grid_ = new LinesGrid(form, model, this);
    grid_->setObjectName(QStringLiteral("grdlines"));
    lay->addWidget(grid_, 1);
    // The buttons' row: "N 新增", "D 刪除" and the screen's own commands, then at the right end its tools.
    auto* row = new QHBoxLayout;
    // A layout of its own inside the row: addCommand appends to it, left of the stretch, while
    // addTool appends to the outer row, right of the stretch.
    commands_ = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("&N 新增"), this);
    add_->setObjectName(QStringLiteral("cmdadd_lines"));
    del_ = new QPushButton(QStringLiteral("&D 刪除"), this);
    del_->setObjectName(QStringLiteral("cmddelete_lines"));
    commands_->addWidget(add_);
    commands_->addWidget(del_);
    row->addLayout(commands_);
    row->addStretch(1);
    lay->addLayout(row);
    row_ = row;
    // Without a form, refresh keeps both buttons disabled, so their click handlers use form_
    // without a test.
    connect(add_, &QPushButton::clicked, this, [this] {
        const QString key = newKey ? newKey() : model_->key();
        // The parent is followed before the line is added, so that append finds its key on show
        // and returns a row to open; for another key it would return -1 and no cell would open.
        form_->guard([&] { model_->follow(key); });
        const int r = model_->append(key);
        if (r >= 0)
            grid_->editCell(r, firstCell_);
    });
    connect(del_, &QPushButton::clicked, this, [this] {
        const int r = grid_->currentIndex().row();
        beep();
        if (r < 0 || !form_->yn(QStringLiteral("yn.confirm_delete")))
            return;
        // The cursor goes to the line above in the same column: deleting row 3 selects row 2, and
        // deleting row 0 selects the new row 0.
        const int col = std::max(0, grid_->currentIndex().column());
        if (model_->removeLine(r) && model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(std::max(0, r - 1), col));
    });
    // Each refresh of the form brings the buttons in step with its editing state; the direct call
    // below sets the first state, with or without a form.
    if (form)
        connect(form, &AppForm::refreshed, this, &LinesBox::refresh);
    refresh();
}

void LinesBox::addCommand(QWidget* w) {
    w->setParent(this);
    commands_->addWidget(w);
}

void LinesBox::addTool(QWidget* w) {
    w->setParent(this);
    row_->addWidget(w);
}

void LinesBox::setBrowsable(bool on) {
    // Lets the user move about in the grid while the form is not editing; the buttons still follow
    // the form alone.
    browsable_ = on;
    refresh();
}

void LinesBox::refresh() {
    // Only the widgets are switched here. Whether a cell accepts an edit is the model's own state,
    // set through LinesModel::setEditable.
    const bool on = form_ && form_->editing();
    add_->setEnabled(on);
    del_->setEnabled(on);
    grid_->setEnabled(on || browsable_);
}

} // namespace orl::ui
