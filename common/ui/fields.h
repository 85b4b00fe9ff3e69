#pragma once
// Bound controls, declared by a screen and built by the template: a caption, the column they show,
// and what they accept. Outside adding and editing every one is read-only or disabled.
//
// Each kind of field is a small class (a FieldEditor) made by the factory its declaration carries, so a
// screen that needs a kind of its own gives a factory instead of changing the template.

#include "store/table.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QWidget;
class QLabel;
class QGridLayout;

namespace orl::ui {

enum class Kind {
    Text,
    Password,
    Number,
    Whole,
    Date,
    Check,
    Memo,
    Choice,
    Options,
    Lookup,
    Picture,
    Chooser,
    Computed,
    Time
};

// The standard widths of the office forms' fields; editors of one width share their right edges.
enum class Width { Auto, Short, Code, Medium, Long, Fill };

// One entry of a lookup's list: its code and the name shown beside it.
struct LookupItem {
    QString code;
    QString name;
};

// Where a lookup's list comes from. A short list (shops, currencies, categories) is read whole; a list
// over a table that grows (members, vendors, goods) is read by key: at most `limit` items in code order
// from the first code at or after `from`, so a combo over 20,000 members reads what it shows.
struct LookupSource {
    using Whole = std::function<std::vector<LookupItem>()>;
    using ByKey = std::function<std::vector<LookupItem>(const QString& from, int limit)>;
    Whole whole;
    ByKey byKey;
    // The code that a whole other name of an item stands for (a goods barcode), or an empty text. Such a name
    // is taken before the codes that begin with it.
    std::function<QString(const QString&)> alias{};

    LookupSource() = default;
    template <class F>
    requires std::is_invocable_r_v<std::vector<LookupItem>, F&> LookupSource(F f)
        : whole(std::move(f)) {}
    template <class F>
    requires std::is_invocable_r_v<std::vector<LookupItem>, F&, const QString&, int> LookupSource(F f)
        : byKey(std::move(f)) {}
    explicit operator bool() const { return whole || byKey; }
};

struct Field;
class FieldEditor;
using EditorFactory = std::function<std::unique_ptr<FieldEditor>(const Field&, QWidget* parent)>;

struct Field {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    QString name;       // objectName; defaults to the column
    int maxLength = 0;  // characters; 0: no bound of its own
    int places = 2;     // decimals shown for a number
    int columns = 1;    // grid cells the editor spans
    bool fixed = false; // never editable
    bool tabStop = true;
    QStringList choices; // Choice: the list; Options: the option texts
    QVariantList values; // Options: the stored value of each option
    QString hint;        // a tooltip for the editor
    Width size = Width::Auto;
    bool upper = false; // typed letters become capitals
    bool trim = false;  // leading and trailing blanks dropped when the field is left
    QString pattern;    // a regular expression the typed text must match while typing

    // Lookup: the picker F8 opens (a screen name, empty: none), what it is opened with, and the list.
    QString picker;
    QVariant pickerArgument;
    LookupSource source;
    bool allowEmpty = true;

    // Picture and chooser: what the chooser dialog says and what it lists.
    enum class Choose { File, Folder, Printer };
    Choose choose = Choose::File;
    QString chooserTitle, chooserFilter, chooserAccept;
    // Looks at a chosen file, folder or printer before it is taken; false keeps the old value.
    std::function<bool(QString& chosen)> vet;

    // Computed: the text shown, worked out from the record.
    std::function<QString(const Table&)> compute;

    EditorFactory make;

    Field& max(int n) {
        maxLength = n;
        return *this;
    }
    Field& span(int n) {
        columns = n;
        return *this;
    }
    Field& named(QString n) {
        name = std::move(n);
        return *this;
    }
    Field& readOnly() {
        fixed = true;
        return *this;
    }
    Field& skipTab() {
        tabStop = false;
        return *this;
    }
    Field& tip(QString t) {
        hint = std::move(t);
        return *this;
    }
    Field& width(Width w) {
        size = w;
        return *this;
    }
    Field& capitals() {
        upper = true;
        return *this;
    }
    Field& trimmed() {
        trim = true;
        return *this;
    }
    Field& accepts(QString re) {
        pattern = std::move(re);
        return *this;
    }
    Field& required() {
        allowEmpty = false;
        return *this;
    }
    Field& pickerArg(QVariant a) {
        pickerArgument = std::move(a);
        return *this;
    }
    Field& vetted(std::function<bool(QString&)> f) {
        vet = std::move(f);
        return *this;
    }
};

Field text(QString caption, QString column);
Field password(QString caption, QString column);
Field number(QString caption, QString column, int places = 2);
Field whole(QString caption, QString column);
Field date(QString caption, QString column);
Field check(QString caption, QString column);
Field memo(QString caption, QString column);
Field choice(QString caption, QString column, QStringList items);
Field options(QString caption, QString column, QStringList texts, QVariantList values);
// A typed lookup combo over `source`; F8 opens the screen `picker` and takes what it returns.
Field lookup(QString caption, QString column, QString picker, LookupSource source);
// A path box, the picture scaled to fit with its proportions, and ":::" that opens a file chooser.
Field picture(QString caption, QString column, QString title, QString filter, QString accept);
// A read-only box with "..." that opens a chooser and "空白" that empties it.
Field fileChooser(QString caption, QString column, QString title, QString filter);
Field folderChooser(QString caption, QString column, QString title, QString accept);
Field printerChooser(QString caption, QString column);
// A read-only text worked out from the record each time it is shown.
Field computed(QString caption, QString name, std::function<QString(const Table&)> f);
// The audit boxes of a stamped record, never editable: "建檔人及時間" (`c_man`, `c_time`) and "修改人及時間"
// (`e_man`, `e_time`), each the user and the time. They fill their cells, since a code and a time are wider
// than the standard widths.
Field createdStamp();
Field editedStamp();

// Rows of fields; each field takes a caption cell and its editor's cells.
using Grid = std::vector<std::vector<Field>>;

// The behaviour of one kind of field.
class FieldEditor {
public:
    explicit FieldEditor(const Field& f)
        : f_(f) {}
    virtual ~FieldEditor() = default;
    // What the grid places (the editor with its buttons) and the control that takes the focus.
    virtual QWidget* cell() const { return editor(); }
    virtual QWidget* editor() const = 0;
    virtual void load(const Table& t) = 0;
    virtual QVariant typed() const = 0;
    // The typed value into the table's pending changes; false with a message key when it cannot hold it.
    virtual bool store(Table& t, QString& errorKey) const;
    virtual void setEditable(bool on) = 0;
    // Puts a stored value in as if the user had typed or chosen it.
    virtual void put(const QVariant& stored) = 0;
    // Called when the user changes the value (never on a load).
    std::function<void()> changed;

protected:
    const Field& field() const { return f_; }
    void emitChanged() const {
        if (changed && !loading_)
            changed();
    }
    bool loading_ = false;

private:
    const Field& f_;
};

class BoundField : public QObject {
    Q_OBJECT
public:
    BoundField(Field f, QWidget* parent);
    ~BoundField() override;
    const Field& field() const { return f_; }
    QWidget* editor() const;
    // The editor with its buttons, as the grid places it.
    QWidget* cell() const;
    QLabel* label() const { return label_; }
    FieldEditor* kind() const { return editor_.get(); }

    void load(const Table& t);
    // The typed value into the table's pending changes; false with a message key when it cannot hold it.
    bool store(Table& t, QString& errorKey) const;
    // The typed value as it would be stored.
    QVariant typed() const;
    void setEditable(bool on);
    bool isEmpty() const;
    // Puts a stored value in as the user would (a chosen folder, a name copied from a lookup).
    void put(const QVariant& stored);

signals:
    // The user changed the value (not a load); a lookup when its value was chosen, typed or picked.
    void edited();

private:
    Field f_;
    std::unique_ptr<FieldEditor> editor_;
    QLabel* label_ = nullptr;
};

// The office forms' one layout: captions right-aligned in their column, editors of the standard widths
// left-aligned after them, so that fields of one width share both edges.
class FieldGrid {
public:
    // Builds the editors into a new widget; `out` receives the bound fields in order.
    static QWidget* build(const Grid& g, std::vector<BoundField*>& out, QWidget* parent);
    // The pixel width of a standard width in the font of `w`; 0 for Fill.
    static int pixels(Width size, const QWidget* w);
};

// Gives every first-column caption under `root` the width of the widest, so that blocks built apart line up.
void alignCaptions(QWidget* root);

// Text of a stored value for display: numbers with fixed decimals and grouping, dates yyyy.mm.dd.
QString display(const QVariant& stored, Kind kind, int places = 2);

} // namespace orl::ui
