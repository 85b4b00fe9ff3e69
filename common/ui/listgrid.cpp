/*
 * Shows a table's rows in a grid while holding only a window of them in memory. PagedModel reads
 * pages from the Table, starting at the first or last record it holds; it grows the window at one
 * end and, past WindowRows, drops rows at the other. ListGrid ties the highlight to the Table's
 * current row both ways: choosing a row calls goTo, and followTable brings the highlight to where
 * the table stands. Reading is lazy, so reload only empties the window and the next question about
 * rows fills it. Failures while loading or fetching pages are queued for the guard, whereas a
 * failed moveWindow throws to its caller.
 */
#include "ui/listgrid.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace orl::ui {

// A check cell is painted in two steps, the panel first and the box alone over it, because the
// base class would draw the box beside the text position instead of in the middle.
void CentredCheckDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& idx) const {
    if (!isCheck(idx)) {
        QStyledItemDelegate::paint(p, option, idx);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, idx);
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, opt.widget);
    QStyleOptionViewItem box = opt;
    // The same rectangle that editorEvent tests clicks against, so the box reacts exactly where it
    // is drawn.
    box.rect = checkRect(option);
    box.state = (opt.state & ~(QStyle::State_On | QStyle::State_Off)) |
                (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, opt.widget);
}

// The value changes on a left release inside the box or on Space or Select. A press or double
// click there is only taken, not acted on, so a double click, which brings two releases, toggles
// twice and ends where it began.
bool CentredCheckDelegate::editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& idx) {
    if (!isCheck(idx))
        return QStyledItemDelegate::editorEvent(e, model, option, idx);
    if (!(idx.flags() & Qt::ItemIsUserCheckable) || !(idx.flags() & Qt::ItemIsEnabled))
        return false;
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !checkRect(option).contains(m->position().toPoint()))
            return false;
    } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        return checkRect(option).contains(static_cast<QMouseEvent*>(e)->position().toPoint());
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
    } else {
        return false;
    }
    const bool on = idx.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The model receives the wanted state, not the present one. Whether the cell then looks
    // different is up to the model: PagedModel only emits a signal.
    return model->setData(idx, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A cell with a check state and no text. One that has both is left to the base class, which lays
// out box and text together.
bool CentredCheckDelegate::isCheck(const QModelIndex& idx) {
    return idx.data(Qt::CheckStateRole).isValid() && idx.data(Qt::DisplayRole).toString().isEmpty();
}

QRect CentredCheckDelegate::checkRect(const QStyleOptionViewItem& option) {
    QStyleOptionViewItem opt = option;
    // Both callers pass the view's plain option, and a style lays out an indicator only when this
    // feature is set. The style supplies the size; its position is then replaced by the cell's
    // centre.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    r.moveCenter(option.rect.center());
    return r;
}

// Only columns the table really stores are read, each once: two Columns showing the same stored
// column ask for it a single time, and one that names no stored column is not asked for at all.
PagedModel::PagedModel(Table& t, std::vector<Column> cols, QObject* parent)
    : QAbstractTableModel(parent)
    , t_(t)
    , cols_(std::move(cols)) {
    const QStringList& stored = t_.db().columns(t_.name());
    for (const Column& c : cols_)
        if (stored.contains(c.column) && !read_.contains(c.column))
            read_ << c.column;
}

int PagedModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    load();
    return int(rows_.size());
}

void PagedModel::load() const {
    if (loaded_)
        return;
    // Set before reading, so that a failed read is not tried again at every rowCount or recordAt
    // while the view paints. After a failure the window is empty with both ends marked as reached,
    // which also stops fetching until reload or moveWindow.
    loaded_ = true;
    try {
        readWindow(From::Current);
    } catch (...) {
        rows_.clear();
        atStart_ = atEnd_ = true;
        failed();
    }
}

// Replaces the window and may throw, leaving the clean-up to load or moveWindow. Without a stored
// current row to read around (none, one being added, or recno 0) it starts at the top. Backward
// pages are used in the order they come, so Table::rows must return them in display order.
void PagedModel::readWindow(From from) const {
    rows_.clear();
    const Record cur = t_.storedRow();
    if (from == From::Current && (!t_.hasRow() || t_.adding() || cur.recno() == 0))
        from = From::Start;
    std::vector<Record> before, after;
    if (from == From::Start) {
        after = t_.rows(nullptr, true, PageRows, false, read_);
        atStart_ = true;
        // A short page means the table ended. If the rows exactly fill the page the flag stays
        // false, and the next fetchMore gets no rows and sets it.
        atEnd_ = int(after.size()) < PageRows;
    } else if (from == From::End) {
        before = t_.rows(nullptr, false, PageRows, false, read_);
        atEnd_ = true;
        atStart_ = int(before.size()) < PageRows;
    } else {
        // Half a page above the current row, so that it shows with its neighbours on both sides.
        before = t_.rows(&cur, false, PageRows / 2, false, read_);
        // This page has to include the current row itself, or rowOfCurrent would not find it. If
        // PageRows were 40, the window would be up to 20 rows above and 40 from the current row
        // on.
        after = t_.rows(&cur, true, PageRows, true, read_);
        atStart_ = int(before.size()) < PageRows / 2;
        atEnd_ = int(after.size()) < PageRows;
    }
    rows_.insert(rows_.end(), before.begin(), before.end());
    rows_.insert(rows_.end(), after.begin(), after.end());
}

void PagedModel::moveWindow(From from) {
    // Views may ask for more rows while the reset is announced; the flag makes canFetchMore and
    // canFetchBefore refuse until the window is whole again.
    const QScopedValueRollback busy(fetching_, true);
    beginResetModel();
    failing_ = false;
    loaded_ = true;
    try {
        readWindow(from);
    } catch (...) {
        rows_.clear();
        atStart_ = atEnd_ = true;
        // The reset must be closed before the exception leaves, or the views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    endResetModel();
}

void PagedModel::toStart() {
    moveWindow(From::Start);
}

void PagedModel::toEnd() {
    moveWindow(From::End);
}

// An empty window cannot grow, since there is no last record to read on from.
bool PagedModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && loaded_ && !atEnd_ && !rows_.empty() && !fetching_;
}

// Appends the page after the last record, then trims the top. With a window of 200 and pages of
// 40, 200 rows become 240 and the first 40 go; clearing atStart_ lets fetchBefore read them back.
// A failed read leaves the window and atEnd_ as they were.
void PagedModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const QScopedValueRollback busy(fetching_, true);
    std::vector<Record> more;
    try {
        more = t_.rows(&rows_.back(), true, PageRows, false, read_);
    } catch (...) {
        failed();
        return;
    }
    atEnd_ = int(more.size()) < PageRows;
    if (!more.empty()) {
        const int first = int(rows_.size());
        beginInsertRows({}, first, first + int(more.size()) - 1);
        rows_.insert(rows_.end(), more.begin(), more.end());
        endInsertRows();
    }
    if (int(rows_.size()) > WindowRows) {
        const int drop = int(rows_.size()) - WindowRows;
        beginRemoveRows({}, 0, drop - 1);
        rows_.erase(rows_.begin(), rows_.begin() + drop);
        atStart_ = false;
        endRemoveRows();
    }
}

bool PagedModel::canFetchBefore() const {
    return loaded_ && !atStart_ && !rows_.empty() && !fetching_;
}

// The mirror of fetchMore. Rows put in at the top renumber all the others, which ListGrid answers
// by shifting its scroll position; those cut from the bottom move nothing, but atEnd_ must be
// cleared so they can be read again.
void PagedModel::fetchBefore() {
    if (!canFetchBefore())
        return;
    const QScopedValueRollback busy(fetching_, true);
    std::vector<Record> more;
    try {
        more = t_.rows(&rows_.front(), false, PageRows, false, read_);
    } catch (...) {
        failed();
        return;
    }
    atStart_ = int(more.size()) < PageRows;
    if (!more.empty()) {
        beginInsertRows({}, 0, int(more.size()) - 1);
        rows_.insert(rows_.begin(), more.begin(), more.end());
        endInsertRows();
    }
    if (int(rows_.size()) > WindowRows) {
        const int keep = WindowRows;
        beginRemoveRows({}, keep, int(rows_.size()) - 1);
        rows_.erase(rows_.begin() + keep, rows_.end());
        atEnd_ = false;
        endRemoveRows();
    }
}

// Must be called from a catch block, as it takes the exception in flight. failing_ stays set until
// reload or moveWindow clears it, so repeated failures in between give one report.
void PagedModel::failed() const {
    // Views ask for rows while they paint and lay out, inside Qt: the failure is reported once, afterwards.
    const std::exception_ptr e = std::current_exception();
    if (std::exchange(failing_, true))
        return;
    auto report = [this, e] {
        if (guard_)
            guard_([&] { std::rethrow_exception(e); });
    };
    QMetaObject::invokeMethod(const_cast<PagedModel*>(this), report, Qt::QueuedConnection);
}

int PagedModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(cols_.size());
}

// The pointer leads into rows_ and holds only until the window next changes, by a fetch, a trim or
// a reset.
const Record* PagedModel::recordAt(int row) const {
    load();
    if (row < 0 || row >= int(rows_.size()))
        return nullptr;
    return &rows_[size_t(row)];
}

QVariant PagedModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid())
        return {};
    const Column& c = cols_[size_t(idx.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (c.kind == Kind::Number || c.kind == Kind::Whole ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    const Record* r = recordAt(idx.row());
    if (!r)
        return {};
    // A check column answers no text role, and that empty text is what makes CentredCheckDelegate
    // treat the cell as a check box.
    if (c.kind == Kind::Check) {
        if (role == Qt::CheckStateRole)
            return r->flag(c.column) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole)
        return display(r->value(c.column), c.kind, c.places);
    if (role == Qt::ForegroundRole && c.negativeInRed && r->decimal(c.column).isNegative())
        return Theme::Negative;
    return {};
}

QVariant PagedModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(cols_.size()))
        return cols_[size_t(section)].caption;
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 && section < int(cols_.size()))
        return QVariant::fromValue(Qt::Alignment((cols_[size_t(section)].kind == Kind::Number  ? Qt::AlignRight
                                                  : cols_[size_t(section)].kind == Kind::Check ? Qt::AlignHCenter
                                                                                               : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    return {};
}

bool PagedModel::setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role) {
    if (o != Qt::Horizontal || section < 0 || section >= int(cols_.size()) ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    cols_[size_t(section)].caption = v.toString();
    emit headerDataChanged(o, section, section);
    return true;
}

Qt::ItemFlags PagedModel::flags(const QModelIndex& idx) const {
    if (!idx.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (idx.isValid() && editable_) {
        const Record* r = recordAt(idx.row());
        // editable_ decides for each record and column, and without it the list is read-only.
        // Check cells become checkable rather than editable, so no text editor opens on them.
        if (r && editable_(*r, idx.column()))
            f |= cols_[size_t(idx.column())].kind == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

// Nothing is stored here: the change goes out as a signal with the record's recno, and true means
// only that it was passed on. The cell keeps its old value until refreshRow or a new read brings
// the other.
bool PagedModel::setData(const QModelIndex& idx, const QVariant& v, int role) {
    if (!idx.isValid())
        return false;
    const Record* r = recordAt(idx.row());
    if (!r || !editable_ || !editable_(*r, idx.column()))
        return false;
    if (role == Qt::CheckStateRole) {
        emit checkToggled(r->recno(), idx.column(), v.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        emit cellEdited(r->recno(), idx.column(), v.toString());
        return true;
    }
    return false;
}

void PagedModel::reload() {
    const QScopedValueRollback busy(fetching_, true);
    beginResetModel();
    // Has to be cleared before endResetModel, because views may ask for the row count during it
    // and so already trigger the new read.
    loaded_ = false;
    failing_ = false;
    rows_.clear();
    endResetModel();
}

// Updates a row in place only while its order columns are unchanged. In a list ordered by name, a
// new phone number is repainted, but a new name may belong elsewhere, so the answer is false, as
// it is for a row outside the window.
bool PagedModel::refreshRow(const Record& r) {
    const int row = find(r.recno());
    if (row < 0)
        return false;
    Record& shown = rows_[size_t(row)];
    for (const QString& k : t_.order())
        if (shown.value(k) != r.value(k))
            return false;
    shown = r;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
}

int PagedModel::find(qint64 recno) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].recno() == recno)
            return int(i);
    return -1;
}

int PagedModel::rowOfCurrent() {
    if (!t_.hasRow() || t_.adding() || t_.recno() == 0)
        return -1;
    // Noted before load, since a window just read around the current row would gain nothing from
    // being read again.
    const bool fresh = !loaded_;
    load(); // a fresh window is read around the current row
    if (int row = find(t_.recno()); row >= 0 || fresh)
        return row;
    // Elsewhere in the table (a find, End, a record just saved): the window moves to it, by its key.
    moveWindow(From::Current);
    return find(t_.recno());
}

ListGrid::ListGrid(Table& t, std::vector<Column> cols, QWidget* parent)
    : QTableView(parent)
    , t_(t) {
    setObjectName(QStringLiteral("Appgrid1"));
    model_ = new PagedModel(t, std::move(cols), this);
    setModel(model_);
    setItemDelegate(new CentredCheckDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(false);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(25);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setAccessibleName(QStringLiteral("list"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListGrid::headerChosen);
    // Keeps the same rows in sight when a page arrives above them: 40 rows inserted at 0 give last
    // = 39 and a shift of 40. The row count check leaves out the filling of an empty list, where
    // there is nothing to hold in place.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first == 0 && model_->rowCount() > last + 1)
            shiftView(last + 1);
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (first == 0)
            shiftView(-(last + 1));
    });
    sizeColumns();
}

// The scroll bar's range is brought up to date first, or setValue would be clamped to the old one.
// Its unit depends on the scroll mode: 40 rows are 40 steps per item, but 1000 when scrolling by
// pixels with rows 25 high.
void ListGrid::shiftView(int rows) {
    updateGeometries();
    const int step = verticalScrollMode() == ScrollPerItem ? 1 : verticalHeader()->defaultSectionSize();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows * step);
}

void ListGrid::verticalScrollbarValueChanged(int value) {
    QTableView::verticalScrollbarValueChanged(value); // at the bottom it reads the next page
    // Reaching the top reads the page before. The shift that follows the insertion moves the bar
    // off its minimum, so one arrival does not pull in page after page.
    if (value == verticalScrollBar()->minimum() && model_->canFetchBefore())
        run([this] { model_->fetchBefore(); });
}

QModelIndex ListGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int row = currentIndex().row();
    // Taken now because toEnd and toStart reset the model, and the current index with it. With no
    // current cell the column is -1, which becomes 0.
    const int column = std::max(0, currentIndex().column());
    const bool toEdge = modifiers.testFlag(Qt::ControlModifier);
    if (action == MoveEnd && toEdge) {
        if (!run([this] { model_->toEnd(); }))
            return currentIndex();
        return model_->index(model_->rowCount() - 1, column);
    }
    if (action == MoveHome && toEdge) {
        if (!run([this] { model_->toStart(); }))
            return currentIndex();
        return model_->index(0, column);
    }
    // The rows that fit in the view. At 500 pixels and 25 a row it is 20, so moving down from row
    // 185 of 200 fetches first (185 + 20 >= 200), and the base class then has rows to move into.
    // Ctrl+Home and Ctrl+End go to the ends of the table, not of the window.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    if ((action == MoveDown || action == MovePageDown) && row + page >= model_->rowCount() && model_->canFetchMore({}))
        run([this] { model_->fetchMore({}); });
    if ((action == MoveUp || action == MovePageUp) && row - page < 0 && model_->canFetchBefore())
        run([this] { model_->fetchBefore(); });
    return QTableView::moveCursor(action, modifiers);
}

// Grid and model share the guard: the grid runs its own calls inside it, the model hands it the
// read failures it has queued.
void ListGrid::setGuard(Guard g) {
    guard_ = g;
    model_->setGuard(std::move(g));
}

void ListGrid::setRowHeight(int px) {
    verticalHeader()->setDefaultSectionSize(px);
    setWordWrap(px > 30);
}

// Columns without a width share what the fixed ones leave. In a viewport of 800 with 300 fixed,
// two of them get 250 each; at 400 they would get 50 and are raised to 60, and the excess is cut
// off because the horizontal scroll bar is switched off.
void ListGrid::sizeColumns() {
    const auto& cols = model_->columns();
    int fixedWidth = 0, flexible = 0;
    for (const Column& c : cols) {
        if (c.width > 0)
            fixedWidth += c.width;
        else
            ++flexible;
    }
    int avail = std::max(0, viewport()->width() - fixedWidth);
    for (int i = 0; i < int(cols.size()); ++i)
        setColumnWidth(i, cols[size_t(i)].width > 0 ? cols[size_t(i)].width
                                                    : std::max(60, flexible ? avail / flexible : 80));
}

void ListGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    sizeColumns();
}

// The model is emptied first, so that followTable's question for the current row reads a new
// window around it.
void ListGrid::reload() {
    model_->reload();
    followTable();
}

void ListGrid::followTable() {
    // Tells currentChanged that the highlight is following the table, not a choice by the user
    // that should call goTo.
    following_ = true;
    int row = model_->rowOfCurrent();
    if (row >= 0) {
        QModelIndex idx = model_->index(row, std::max(0, currentIndex().column()));
        setCurrentIndex(idx);
        scrollTo(idx);
    } else {
        clearSelection();
    }
    following_ = false;
}

// Turns a newly highlighted row into a move of the table. Moving between cells of one row, or onto
// the record the table already stands on, does nothing.
void ListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid() || (previous.isValid() && current.row() == previous.row()))
        return;
    const Record* r = model_->recordAt(current.row());
    if (!r || r->recno() == t_.recno())
        return;
    // A record being added or edited keeps the table on it: its changes are never dropped by a click.
    if (t_.dirty() || t_.adding()) {
        run([this] { followTable(); });
        return;
    }
    // Copied out because the record belongs to the window, which may be replaced while the table
    // moves.
    const qint64 to = r->recno();
    bool arrived = false;
    // When the guard reports a failure the highlight goes back to the table's row. When goTo ran
    // without arriving, moved is not emitted.
    if (!run([&] { arrived = t_.goTo(to); }))
        run([this] { followTable(); }); // the table stays where it was; so does the highlight
    else if (arrived)
        emit moved();
}

// Gives the guard's verdict on f. Without a guard an exception passes straight to the caller, and
// returning at all means success.
bool ListGrid::run(const std::function<void()>& f) {
    if (guard_)
        return guard_(f);
    f();
    return true;
}

} // namespace orl::ui
