#pragma once
// The list grid of a screen: read-only columns over a Table, read a page at a time by key, so that
// End on half a million rows is as quick as Home. The grid follows the table's current row and moves
// it when the user moves in the grid.

#include "store/table.h"
#include "ui/fields.h"
#include "ui/guard.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <map>

namespace orl::ui {

struct Column {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    int places = 2;
    int width = 0; // pixels; 0 shares the rest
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

    PagedModel(Table& t, std::vector<Column> cols, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& idx, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& idx) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role = Qt::EditRole) override;

    // Forgets what it read: the table changed.
    void reload();
    // Shows a row saved anew in place, when it was read already and its order keys stayed; false otherwise
    // (the caller reloads).
    bool refreshRow(const Record& r);
    const Record* recordAt(int row) const;
    // The row of the table's current record, or -1.
    int rowOfCurrent() const;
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
    const std::vector<Record>& page(qint64 p) const;
    const std::vector<Record>& readPage(qint64 p) const;
    void failed() const;

    Table& t_;
    std::vector<Column> cols_;
    mutable qint64 count_ = -1;
    mutable std::map<qint64, std::vector<Record>> pages_;
    std::function<bool(const Record&, int)> editable_;
    Guard guard_;
    mutable bool failing_ = false;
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
    void resizeEvent(QResizeEvent* e) override;

private:
    void sizeColumns();
    // Runs `f` in the screen's guard.
    bool run(const std::function<void()>& f);

    Table& t_;
    PagedModel* model_;
    Guard guard_;
    bool following_ = false;
};

} // namespace orl::ui
