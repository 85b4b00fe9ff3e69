#include "ui/listgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace orl::ui {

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
    box.rect = checkRect(option);
    box.state = (opt.state & ~(QStyle::State_On | QStyle::State_Off)) |
                (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, opt.widget);
}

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
    return model->setData(idx, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool CentredCheckDelegate::isCheck(const QModelIndex& idx) {
    return idx.data(Qt::CheckStateRole).isValid() && idx.data(Qt::DisplayRole).toString().isEmpty();
}

QRect CentredCheckDelegate::checkRect(const QStyleOptionViewItem& option) {
    QStyleOptionViewItem opt = option;
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    r.moveCenter(option.rect.center());
    return r;
}

PagedModel::PagedModel(Table& t, std::vector<Column> cols, QObject* parent)
    : QAbstractTableModel(parent)
    , t_(t)
    , cols_(std::move(cols)) {}

int PagedModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (count_ < 0) {
        try {
            count_ = t_.count();
        } catch (...) {
            count_ = 0;
            failed();
        }
    }
    return int(std::min<qint64>(count_, std::numeric_limits<int>::max()));
}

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

const std::vector<Record>& PagedModel::page(qint64 p) const {
    auto it = pages_.find(p);
    if (it != pages_.end())
        return it->second;
    try {
        return readPage(p);
    } catch (...) {
        failed();
    }
    static const std::vector<Record> none;
    return none;
}

const std::vector<Record>& PagedModel::readPage(qint64 p) const {
    const qint64 total = rowCount();
    const qint64 lastPage = total == 0 ? 0 : (total - 1) / PageRows;
    std::vector<Record> rows;
    if (p == 0) {
        rows = t_.rows(nullptr, true, PageRows);
    } else if (p == lastPage) {
        rows = t_.rows(nullptr, false, int(total - p * PageRows));
    } else if (auto prev = pages_.find(p - 1); prev != pages_.end() && !prev->second.empty()) {
        rows = t_.rows(&prev->second.back(), true, PageRows);
    } else if (auto next = pages_.find(p + 1); next != pages_.end() && !next->second.empty()) {
        rows = t_.rows(&next->second.front(), false, PageRows);
    } else {
        rows = t_.rowsAt(p * PageRows, PageRows);
    }
    // Keep memory bounded: forget pages far from the one read.
    while (pages_.size() > 32) {
        auto far = std::abs(pages_.begin()->first - p) > std::abs(std::prev(pages_.end())->first - p)
                       ? pages_.begin()
                       : std::prev(pages_.end());
        pages_.erase(far);
    }
    return pages_.emplace(p, std::move(rows)).first->second;
}

const Record* PagedModel::recordAt(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    const auto& rows = page(row / PageRows);
    size_t i = size_t(row % PageRows);
    return i < rows.size() ? &rows[i] : nullptr;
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
    if (c.kind == Kind::Check) {
        if (role == Qt::CheckStateRole)
            return r->flag(c.column) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::EditRole)
        return display(r->value(c.column), c.kind, c.places);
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
        if (r && editable_(*r, idx.column()))
            f |= cols_[size_t(idx.column())].kind == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}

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
    beginResetModel();
    count_ = -1;
    failing_ = false;
    pages_.clear();
    endResetModel();
}

bool PagedModel::refreshRow(const Record& r) {
    for (auto& [p, rows] : pages_)
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].recno() != r.recno())
                continue;
            for (const QString& k : t_.order())
                if (rows[i].value(k) != r.value(k))
                    return false;
            rows[i] = r;
            const int row = int(p * PageRows + qint64(i));
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            return true;
        }
    return false;
}

int PagedModel::rowOfCurrent() const {
    if (!t_.hasRow() || t_.adding() || t_.recno() == 0)
        return -1;
    // The pages already read usually hold it, or the first or last page (Home, End); otherwise its rank
    // says where it is.
    for (const auto& [p, rows] : pages_)
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].recno() == t_.recno())
                return int(p * PageRows + qint64(i));
    const qint64 total = rowCount();
    for (qint64 p : {qint64(0), total == 0 ? qint64(0) : (total - 1) / PageRows}) {
        const auto& rows = page(p);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].recno() == t_.recno())
                return int(p * PageRows + qint64(i));
    }
    Record cur = t_.row();
    cur.set(QStringLiteral("recno"), t_.recno());
    return int(t_.rank(cur));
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
    sizeColumns();
}

void ListGrid::setGuard(Guard g) {
    guard_ = g;
    model_->setGuard(std::move(g));
}

void ListGrid::setRowHeight(int px) {
    verticalHeader()->setDefaultSectionSize(px);
    setWordWrap(px > 30);
}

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

void ListGrid::reload() {
    model_->reload();
    followTable();
}

void ListGrid::followTable() {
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
    const qint64 to = r->recno();
    bool arrived = false;
    if (!run([&] { arrived = t_.goTo(to); }))
        run([this] { followTable(); }); // the table stays where it was; so does the highlight
    else if (arrived)
        emit moved();
}

bool ListGrid::run(const std::function<void()>& f) {
    if (guard_)
        return guard_(f);
    f();
    return true;
}

} // namespace orl::ui
