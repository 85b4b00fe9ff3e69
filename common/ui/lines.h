#pragma once
// Child rows of a record: the lines of a document, the vendor rows of a goods item, a member's notes.
// A LinesModel shows the rows of one parent key and holds this station's changes to the rows of every
// parent until they are saved inside a transaction, with the record (a document's lines) or when the
// screen closes (notes kept apart from the record's Save). Rows are read by the parent's key, which an
// index bounds; nothing reads the whole table.

#include "base/decimal.h"
#include "store/database.h"
#include "ui/fields.h"
#include "ui/listgrid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <map>
#include <set>

class QPushButton;

class QHBoxLayout;

namespace orl::ui {

class AppForm;

// Rows that belong to the record a screen shows; the record templates drive them.
class ChildRows {
public:
    virtual ~ChildRows() = default;
    // Shows the rows of this parent key; the same key again keeps what is shown.
    virtual void follow(const QString& key) = 0;
    // Writes this station's changes inside `tx`; they are forgotten only once `tx` commits.
    virtual void save(Transaction& tx) = 0;
    // Drops this station's changes and reads the rows again.
    virtual void revert() = 0;
    virtual bool dirty() const = 0;
    // Whether the rows may be changed now (the record is being added or edited).
    virtual void setEditable(bool on) = 0;
};

// When a record's child rows are written.
enum class ChildCommit {
    WithRecord, // in the record's Save, dropped by its Cancel
    OnClose,    // when the screen closes; the record's Save and Cancel leave them pending
};

struct LineColumn {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    int places = 2;
    int width = 0; // pixels; 0 shares the rest
    bool editable = true;
    int maxLength = 0;
    // A number cell that takes no value past ± this (zero: no bound of its own).
    Decimal bound{};
    // A lookup cell: the picker F8 opens and the list the combo offers.
    QString picker{};
    LookupSource source{};
    // A computed cell, shown read-only: the text worked out from the line.
    std::function<QString(const Record&)> compute{};
    // A lookup cell that may be left blank; one that may not keeps the focus with its list dropped down
    // (or its picker opened) until something is chosen.
    bool allowEmpty = true;
};

struct LinesSetup {
    QString table; // the child table (a name from code)
    QString link;  // its column that holds the parent's key
    std::vector<LineColumn> columns;
    // Defaults of a new line, beside the link.
    std::function<void(Record&)> defaults{};
};

class LinesModel : public QAbstractTableModel, public ChildRows {
    Q_OBJECT
public:
    LinesModel(Database& db, LinesSetup setup, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& idx, int role) const override;
    bool setData(const QModelIndex& idx, const QVariant& v, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& idx) const override;
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& v, int role = Qt::EditRole) override;

    void follow(const QString& key) override;
    void save(Transaction& tx) override;
    void revert() override;
    bool dirty() const override;
    void setEditable(bool on) override;
    bool editable() const { return editable_; }

    const QString& key() const { return key_; }
    const LinesSetup& setup() const { return setup_; }
    // A column's list, when it follows what the screen shows (the orders of the supplier on screen).
    void setSource(const QString& column, LookupSource source);
    // A new line of the parent key shown (or of `key`), after the last; its row.
    int append(const QString& key = {});
    // Removes a line; false when the row is not one of the lines shown.
    bool removeLine(int row);
    const Record& line(int row) const { return lines_[size_t(row)].values; }
    // Sets a stored value of a line (a Decimal column takes millionths), as typing would.
    void set(int row, const QString& column, const QVariant& stored);
    // The sum of a Decimal column over the lines shown.
    Decimal total(const QString& column) const;
    // Typing in a cell parses it by the column's kind; a text that does not fit gives this message key.
    const QString& lastRefusal() const { return refusal_; }
    // Called after a line's column was set, or typed with another value than it held: a screen fills what
    // follows from it (a name from a code).
    std::function<void(LinesModel&, int row, const QString& column)> onEdit;

signals:
    // The lines shown, or one of their values, changed.
    void linesChanged();
    // A typed value was refused; the text is a message key.
    void refused(const QString& key);

private:
    struct Line {
        qint64 id; // recno of a stored row; negative for a line not yet stored
        Record values;
    };
    void readLines();
    QVariant shown(const Line& l, const LineColumn& c, int role) const;

    Database& db_;
    LinesSetup setup_;
    QString key_;
    bool followed_ = false;
    bool editable_ = false;
    std::vector<Line> lines_;
    // This station's changes to the rows of every parent.
    std::map<qint64, std::map<QString, QVariant>> changed_;
    std::set<qint64> deleted_;
    std::vector<Line> added_;
    qint64 nextId_ = -1;
    QString refusal_;
};

// Edits a lookup cell in a typed lookup combo whose F8 opens the column's picker.
class LookupDelegate : public CentredCheckDelegate {
    Q_OBJECT
public:
    LookupDelegate(AppForm* form, const LinesModel* model, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;
    void setEditorData(QWidget* editor, const QModelIndex& idx) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& idx) const override;

protected:
    // A cell whose picker is open keeps its editor: the picker's window takes the focus, which would
    // otherwise close the editor under the picker. Leaving a blank cell that may not stay blank (Tab, Enter)
    // is refused: its picker, then its list, the cell keeping its editor.
    bool eventFilter(QObject* editor, QEvent* e) override;

private:
    AppForm* form_;
    const LinesModel* model_;
};

// The grid of a LinesModel: columns sized as declared, lookup cells with their pickers, Enter moving on.
class LinesGrid : public QTableView {
    Q_OBJECT
public:
    LinesGrid(AppForm* form, LinesModel* model, QWidget* parent);
    LinesModel* lines() const { return model_; }
    // Puts the focus in a cell of a line and opens its editor.
    void editCell(int row, const QString& column);
    void setRowHeight(int px);
    // At least `n` lines show below the headers, however the screen is squeezed.
    void showRows(int n);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Tab and Backtab pass over the cells that cannot be typed into while the lines are being edited.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override;

private:
    void sizeColumns();
    LinesModel* model_;
};

// A grid of lines with "N 新增" and "D 刪除" under it, usable while the record is added or edited:
// N appends a line and puts the focus in `firstCell`; D asks "yn.confirm_delete" and removes the current
// line, the line before it becoming current.
class LinesBox : public QWidget {
    Q_OBJECT
public:
    LinesBox(AppForm* form, LinesModel* model, QString firstCell, QWidget* parent);
    LinesGrid* grid() const { return grid_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return del_; }
    // The key a new line takes; by default the parent key the lines follow.
    std::function<QString()> newKey;
    // A button of the screen's own after "N 新增" and "D 刪除".
    void addCommand(QWidget* w);
    // A control of the screen's own at the right end of the buttons' row.
    void addTool(QWidget* w);
    // The grid stays usable while the record is browsed, read-only, so that a line can be chosen there.
    void setBrowsable(bool on);
    // Re-evaluates which buttons are usable.
    void refresh();

private:
    AppForm* form_;
    LinesModel* model_;
    LinesGrid* grid_;
    QPushButton* add_;
    QPushButton* del_;
    QHBoxLayout* row_;
    QHBoxLayout* commands_;
    QString firstCell_;
    bool browsable_ = false;
};

} // namespace orl::ui
