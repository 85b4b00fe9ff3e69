#pragma once
// The list grid of a screen: read-only columns over a Table. The list holds a window of rows read a
// page at a time by key: from the start, from the end, or around the table's current row, growing a
// page at either edge as the user scrolls there. Nothing counts the table or reads by position, so
// opening a list and its End cost the same on half a million rows as on five hundred. The grid follows
// the table's current row and moves it when the user moves in the grid.

#include "store/table.h"
#include "ui/fields.h"
#include "ui/guard.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <deque>

namespace orl::ui {

struct Column {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    int places = 2;
    int width = 0;              // pixels; 0 shares the rest
    bool negativeInRed = false; // a number below zero shows in red
};

// A tick box drawn in the middle of its cell, under its centred heading, and toggled by a click on it or
// by the space bar; every other cell as the standard delegate draws it.
class CentredCheckDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& idx) const override;

protected:
    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& idx) override;

private:
    static bool isCheck(const QModelIndex& idx);
    static QRect checkRect(const QStyleOptionViewItem& option);
};

class PagedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 64;
    // The most rows held at once; a page read at one edge lets one go at the other.
    static constexpr int WindowRows = 32 * PageRows;

    PagedModel(Table& t, std::vector<Column> cols, QObject* parent);
    // The rows of the window, read when first asked for: around the table's current row, or from the start.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& idx, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& idx) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role = Qt::EditRole) override;
    // The next page after the window's last row.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // The page before the window's first row.
    bool canFetchBefore() const;
    void fetchBefore();
    // The window moved to the first or the last page of the table.
    void toStart();
    void toEnd();

    // Forgets what it read: the table changed.
    void reload();
    // Shows a row saved anew in place, when it was read already and its order keys stayed; false otherwise
    // (the caller reloads).
    bool refreshRow(const Record& r);
    const Record* recordAt(int row) const;
    // The row of the table's current record, or -1; a record outside the window moves the window to it.
    int rowOfCurrent();
    const std::vector<Column>& columns() const { return cols_; }
    // Which cells may be changed in place (check boxes are ticked, other cells typed into).
    void setCellEditable(std::function<bool(const Record&, int col)> f) { editable_ = std::move(f); }
    // Where a page read that fails is reported, once until the next reload: it happens while the view
    // paints, so the report follows from the event loop and the rows read show nothing meanwhile.
    void setGuard(Guard g) { guard_ = std::move(g); }

signals:
    void checkToggled(qint64 recno, int column, bool on);
    // A cell typed into; the receiver stores it and reloads.
    void cellEdited(qint64 recno, int column, const QString& text);

private:
    bool setData(const QModelIndex& idx, const QVariant& v, int role) override;
    enum class From { Current, Start, End };
    // Reads the window afresh (callers signal the reset).
    void readWindow(From from) const;
    void load() const;
    void moveWindow(From from);
    int find(qint64 recno) const;
    void failed() const;

    Table& t_;
    std::vector<Column> cols_;
    QStringList read_; // the stored columns the list shows (the table adds its order keys and recno)
    mutable std::deque<Record> rows_;
    mutable bool loaded_ = false;
    mutable bool atStart_ = true, atEnd_ = true;
    std::function<bool(const Record&, int)> editable_;
    Guard guard_;
    mutable bool failing_ = false;
    bool fetching_ = false; // the window is changing: a view that asks for more meanwhile gets nothing
};

class ListGrid : public QTableView {
    Q_OBJECT
public:
    ListGrid(Table& t, std::vector<Column> cols, QWidget* parent);
    PagedModel* pagedModel() const { return model_; }
    // Reads the table again and shows its current row.
    void reload();
    // Shows the table's current row highlighted.
    void followTable();
    void setRowHeight(int px);
    // The guard of the screen the list is on, for its reads and moves.
    void setGuard(Guard g);

signals:
    // The user moved to another row; the table is already on it.
    void moved();
    void headerChosen(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Ctrl+Home and Ctrl+End go to the table's ends; a step past the window's edge reads the next page.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void verticalScrollbarValueChanged(int value) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void sizeColumns();
    // Keeps the rows in view where they were when rows come or go above them.
    void shiftView(int rows);
    // Runs `f` in the screen's guard.
    bool run(const std::function<void()>& f);

    Table& t_;
    PagedModel* model_;
    Guard guard_;
    bool following_ = false;
};

} // namespace orl::ui
