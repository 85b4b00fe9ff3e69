#pragma once
// The data-entry templates. A screen states its table, list columns, fields and checks; the template
// carries Add, Edit, Delete, Cancel, Save and Print, the moves, the record locks, the function keys,
// and which controls are enabled in which mode.
//
//   CodeTableForm  (`m_record_form2`): a list grid and the fields on one page, no move bar.
//   MasterForm     (`m_record_form`):  find box, list grid, the fields on two pages, both bars.
//   DocumentForm   (`m_record_form1`): page 1 the list of documents, page 2 the document and its bars.

#include "store/locks.h"
#include "store/table.h"
#include "ui/appform.h"
#include "ui/bars.h"
#include "ui/lines.h"
#include "ui/listgrid.h"

class QLineEdit;
class QTabWidget;
class QLabel;

namespace orl::ui {

enum class SaveStyle {
    Generic, // commit; continuous entry after adding; "errmsg.Save_Failed"; the lock released
    Checked, // required and unique fields, a log entry, browsing afterwards; "errmsg.save_failed"; the lock kept
};

struct RecordSetup {
    QString name{};
    QString caption{};
    QString table{};
    QStringList order{};  // key columns of the list and of moves
    QString print{};      // the print screen that Print opens; empty: no print screen
    QString cursor{};     // objectName of the field that gets the focus after Add and Edit
    QString dateColumn{}; // the record's date for the edit window; empty: no dated records
    SaveStyle save = SaveStyle::Checked;
    Offers offers{true, true, true, true, false, false};
    bool modal = true;
    bool functionKeys = true; // F2 to F7 press the maintenance bar's buttons
    bool stamped = false;     // c_man and c_time on adding, e_man and e_time on editing, stored with the record
    QString saveFailed{};     // the message of a failed save, when the screen has its own
};

class RecordForm : public AppForm {
    Q_OBJECT
public:
    RecordForm(const FormContext& ctx, RecordSetup decl);
    ~RecordForm() override;

    Table& table() { return table_; }
    const RecordSetup& decl() const { return decl_; }
    MaintenanceBar* maintenanceBar() const { return bar_; }
    MoveBar* moveBar() const { return move_; }
    ListGrid* grid() const { return grid_; }
    BoundField* field(const QString& column) const;

    // The steps of the bars; a screen replaces one by overriding it.
    virtual void add();
    virtual void edit();
    virtual void remove();
    virtual void cancel();
    virtual void save();
    virtual void print();
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    void refreshForm() override;

    // Declarations, made when the screen is built.
    void list(std::vector<Column> cols);
    QWidget* fields(const Grid& g);
    // Save's checks, run in the order declared inside the save's transaction, so that what they read
    // cannot change before the record is written. The first that refuses shows its message (a key, or a
    // sentence shown as it stands), brings its field's page forward and puts the focus in it.
    void require(const QString& column, const QString& key);
    void unique(const QString& column, const QString& key);
    // A check of its own: returns the message, or an empty text when the record passes.
    void verify(const QString& column, std::function<QString(Transaction&)> f);
    // Rewrites a value before the checks that follow it (a code padded to its width); the box shows it.
    void normalize(const QString& column, std::function<QVariant(const QVariant&)> f);
    // Values of a new record, set when Add starts.
    void onAdd(std::function<void(Table&)> f) { onAdd_.push_back(std::move(f)); }
    // Rows that belong to the record, shown for the record's `key` and written as `when` says.
    void children(ChildRows* rows, ChildCommit when, std::function<QString()> key);
    // Brings the page of a column's field forward and puts the focus in it.
    void focusField(const QString& column);
    // The log entry of a save or delete: this column's value and "-new", "-edit" or "-delete".
    void logAs(const QString& column) { logColumn_ = column; }
    // Clicking these list columns' headers orders the table by the column named, from its first row.
    void sortOn(std::vector<std::pair<int, QString>> columns);

protected:
    // Called when a list header orders the table anew.
    virtual void ordered(int /*listColumn*/) {}

    // Extra writes of the screen inside the save's or the delete's transaction.
    virtual void saving(Transaction& /*tx*/) {}
    virtual void removing(Transaction& /*tx*/) {}
    // After a save has committed; the station's values follow here, never before.
    virtual void saved(bool /*wasNew*/) {}
    // Reloads the fields and enabling; screens with more controls add theirs. While a record is being
    // added or edited, what the user typed stays: fields are reloaded only when another record is shown.
    virtual void showRecord();
    // Shows one field anew after the screen itself changed its value (a chooser's result).
    void showField(const QString& column);
    // Whether Edit and Delete are offered for the current record beyond rights and mode.
    virtual bool recordInWindow() const;

    // The typed values into the table's pending changes; on a value that does not fit, the message
    // shows, the focus goes to that field and the result is false.
    bool takeFields();
    // Runs the declared checks inside `tx`; throws the first Refusal.
    void runChecks(Transaction& tx);
    // Writes the rows kept until the screen closes; false (after the message) when that failed.
    bool saveOnClose();
    void focusCursor();
    bool lockCurrent();
    void releaseLocks() { locks_.unlockAll(); }

    bool readyToClose() override;
    QWidget* initialFocus() const override;
    // Opens a print launcher over the table; afterwards the screen is back on its row, and the list in the
    // order the launcher left.
    void openLauncher(const QString& name);
    // The move bar over the main table; with `keys`, Home, PgUp, PgDn and End press it while `when` holds.
    void addMoveBar(bool keys = true, const std::function<bool()>& when = {});
    // The move bar and the maintenance bar side by side, for the screen to place.
    QWidget* barsRow(QWidget* parent);

    std::vector<BoundField*> bound_;
    std::optional<qint64> remembered_; // the row Cancel returns to
    MaintenanceBar* bar_ = nullptr;
    MoveBar* move_ = nullptr;
    ListGrid* grid_ = nullptr;

private:
    void wireBars();

    RecordSetup decl_;
    Table table_;
    RecordLocks locks_;
    struct CheckStep {
        QString column;
        std::function<QString(Transaction&)> run;
    };
    std::vector<CheckStep> checks_;
    std::vector<std::function<void(Table&)>> onAdd_;
    struct Child {
        ChildRows* rows;
        ChildCommit when;
        std::function<QString()> key;
    };
    std::vector<Child> children_;
    QString logColumn_;
    std::vector<std::pair<int, QString>> sortable_;
    bool showing_ = false;
    std::tuple<qint64, bool, int> shown_{-1, false, 0}; // the record and mode the fields were loaded for
};

// `m_record_form2`: the list grid above the record's fields, the maintenance bar below.
class CodeTableForm : public RecordForm {
    Q_OBJECT
public:
    CodeTableForm(const FormContext& ctx, RecordSetup decl);
    // Places the list and the fields; call once the screen has declared both.
    void page(const Grid& g);
};

// The find box and index label of `m_record_form` and `m_record_form1`.
class FindBox : public QWidget {
    Q_OBJECT
public:
    FindBox(const QString& lang, QWidget* parent);
    QLineEdit* edit() const { return edit_; }
    void setIndexCaption(const QString& c);

signals:
    void typed(const QString& text);

private:
    QLineEdit* edit_;
    QLineEdit* index_;
};

// `m_record_form`: find box, list of codes and names, two pages of fields, move and maintenance bars.
class MasterForm : public RecordForm {
    Q_OBJECT
public:
    MasterForm(const FormContext& ctx, RecordSetup decl);
    // A page of fields ("A. 聯絡資料"); `extra` goes under the fields (lists of child rows, buttons).
    QWidget* page(const QString& caption, const Grid& g, QWidget* extra = nullptr);
    QTabWidget* pages() const { return pages_; }
    FindBox* findBox() const { return find_; }
    void refreshForm() override;

    // The quick search: when its box is left, the list and the move bar keep only the rows in which every
    // word of it occurs, literally and letter case counting, in `columns` joined in order (each trimmed).
    void quickSearch(const QString& caption, QStringList columns);
    QLineEdit* quickSearchBox() const { return quick_; }
    // Searches for `words` as leaving the box would.
    void searchFor(const QString& words);
    // Controls usable only while browsing, or only while adding or editing.
    void browsingOnly(QWidget* w) { browsingOnly_.push_back(w); }
    void editingOnly(QWidget* w) { editingOnly_.push_back(w); }

protected:
    void ordered(int listColumn) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyQuickSearch();

    QTabWidget* pages_;
    FindBox* find_;
    QLineEdit* quick_ = nullptr;
    int orderColumn_ = 0; // the list column whose header ordered the list
    QStringList quickColumns_;
    QString quickText_;
    std::vector<QWidget*> browsingOnly_, editingOnly_;
};

// `m_record_form1`: page 1 the list of documents, page 2 the document with its bars.
class DocumentForm : public RecordForm {
    Q_OBJECT
public:
    DocumentForm(const FormContext& ctx, RecordSetup decl, const QString& listCaption, const QString& detailCaption);
    // The document's fields on page 2.
    void detail(const Grid& g);
    // More of page 2 (the lines of a document), below the fields.
    void detailWidget(QWidget* w, int stretch = 1);
    QTabWidget* pages() const { return pages_; }
    FindBox* findBox() const { return find_; }
    bool onDetailPage() const;
    void refreshForm() override;

protected:
    void ordered(int listColumn) override { orderColumn_ = listColumn; }

private:
    QTabWidget* pages_;
    QWidget* detailPage_;
    FindBox* find_;
    QStringList pageCaptions_;
    int orderColumn_ = 0; // the list column whose header ordered the list
};

} // namespace orl::ui
