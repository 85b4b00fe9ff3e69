/*
 * Holds the plain field editors, the functions that describe fields, and the grid that lays them
 * out. A screen describes each field as a Field value; FieldGrid::build() wraps it in a
 * BoundField, which calls the field's factory to create the matching editor and adds a caption.
 * From then on load() carries a record's value to the widget and store() carries it back,
 * reporting a bad entry through an error key. Numbers and dates are stored in a different form
 * from the one shown, so display() and store() must stay each other's counterpart.
 */
#include "ui/fields.h"

#include "base/dates.h"
#include "base/decimal.h"
#include "base/text.h"
#include "ui/charlimit.h"
#include "ui/fieldkinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace orl::ui {

// --- the plain kinds -----------------------------------------------------------------------------

namespace {

// Text, password, number, whole number and date: one line box.
class LineEditor : public FieldEditor {
public:
    // Which kind the box serves is decided here once, through limits, alignment and validator. The
    // same class then branches on the kind again in load() and store().
    LineEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , e_(new QLineEdit(parent)) {
        // Text counts characters as the save does; a field with its own pattern keeps Qt's count.
        if (f.maxLength > 0 && f.pattern.isEmpty() && (f.kind == Kind::Text || f.kind == Kind::Password))
            limitChars(e_, f.maxLength);
        else if (f.maxLength > 0)
            e_->setMaxLength(f.maxLength);
        if (f.kind == Kind::Password)
            e_->setEchoMode(QLineEdit::Password);
        if (f.kind == Kind::Number || f.kind == Kind::Whole)
            e_->setAlignment(Qt::AlignRight);
        if (f.kind == Kind::Date) {
            // Comes after the general limit and replaces it. Ten is the length of yyyy.mm.dd.
            e_->setPlaceholderText(QStringLiteral("yyyy.mm.dd"));
            e_->setMaxLength(10);
        }
        // A line edit holds a single validator. Setting this one would displace the validator that
        // limitChars() installs, so the limit above is chosen by whether a pattern exists.
        if (!f.pattern.isEmpty())
            e_->setValidator(new QRegularExpressionValidator(QRegularExpression(f.pattern), e_));
        QObject::connect(e_, &QLineEdit::textEdited, e_, [this](const QString& t) {
            if (field().upper && t != t.toUpper()) {
                // setText() moves the cursor to the end, so its position is saved and put back;
                // otherwise typing in the middle of a word would jump. setText() does not fire
                // textEdited, so this handler does not call itself.
                const int at = e_->cursorPosition();
                e_->setText(t.toUpper());
                e_->setCursorPosition(at);
            }
            emitChanged();
        });
        if (f.trim)
            QObject::connect(e_, &QLineEdit::editingFinished, e_, [this] {
                // A read-only box is left alone, so merely leaving it does not alter the loaded
                // text. Trimming here only tidies what is seen, since typed() trims as well.
                if (!e_->isReadOnly() && e_->text() != e_->text().trimmed())
                    e_->setText(e_->text().trimmed());
            });
    }
    QWidget* editor() const override { return e_; }
    void load(const Table& t) override {
        if (field().kind == Kind::Password) {
            // The stored value is a hash: never shown. An untouched box keeps it.
            e_->clear();
            return;
        }
        e_->setText(display(t.value(field().column), field().kind, field().places));
        // Puts the start of a long value in view instead of its end.
        e_->setCursorPosition(0);
    }
    QVariant typed() const override { return field().trim ? e_->text().trimmed() : e_->text(); }
    // Converts the typed text into the form the column keeps. On failure errorKey names the
    // message and the table is left untouched, so a caller can show the error and let the user
    // correct the entry.
    bool store(Table& t, QString& errorKey) const override {
        const QString s = typed().toString().trimmed();
        switch (field().kind) {
        case Kind::Number: {
            if (s.isEmpty()) {
                // An empty box is stored as zero, so the column does not go back to null through
                // this editor.
                t.set(field().column, qlonglong(0));
                return true;
            }
            const auto d = Decimal::parse(s, field().places); // nothing also when rounding passes the type
            if (!d) {
                errorKey = QStringLiteral("errmsg.not_a_number");
                return false;
            }
            // Kept as a whole number of millionths: 12.5 is stored as 12500000, and display()
            // divides it back.
            t.set(field().column, qlonglong(d->millionths()));
            return true;
        }
        case Kind::Whole: {
            bool ok = true;
            // An empty box counts as 0 and skips the conversion, which would otherwise fail. Text
            // such as "1,000" or "2.5", or a number beyond 64 bits, clears ok and is refused.
            qlonglong n = s.isEmpty() ? 0 : s.toLongLong(&ok);
            if (!ok) {
                errorKey = QStringLiteral("errmsg.not_a_number");
                return false;
            }
            t.set(field().column, n);
            return true;
        }
        case Kind::Date: {
            auto d = dates::parseTyped(typed().toString());
            if (!d) {
                errorKey = QStringLiteral("errmsg.not_a_date");
                return false;
            }
            t.set(field().column, dates::toStored(*d));
            return true;
        }
        case Kind::Password:
            // Passwords are stored by the screen that owns them, as hashes.
            return true;
        default:
            // Text goes through the base version, which checks the length before writing.
            return FieldEditor::store(t, errorKey);
        }
    }
    void setEditable(bool on) override { e_->setReadOnly(!on); }
    // Takes a value in its stored form, so a number is passed as millionths and a date as the
    // column keeps it. setText() is silent for textEdited, hence the explicit report.
    void put(const QVariant& v) override {
        e_->setText(display(v, field().kind, field().places));
        emitChanged();
    }

private:
    QLineEdit* e_;
};

class MemoEditor : public FieldEditor {
public:
    MemoEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , e_(new QPlainTextEdit(parent)) {
        // Tab moves on to the next field instead of inserting a tab character.
        e_->setTabChangesFocus(true);
        e_->setMinimumHeight(64);
        QObject::connect(e_, &QPlainTextEdit::textChanged, e_, [this] { emitChanged(); });
    }
    QWidget* editor() const override { return e_; }
    void load(const Table& t) override {
        // setPlainText() fires textChanged even when code calls it, so loading_ is raised to mark
        // the change as a load. put() leaves it down, and the same signal then reports the edit.
        loading_ = true;
        e_->setPlainText(t.text(field().column));
        loading_ = false;
    }
    // Only the end of the text is trimmed, so indentation at the start is kept.
    QVariant typed() const override { return text::rtrim(e_->toPlainText()); }
    void setEditable(bool on) override {
        e_->setReadOnly(!on);
        e_->setProperty("readOnly", !on);
    }
    void put(const QVariant& v) override { e_->setPlainText(v.toString()); }

private:
    QPlainTextEdit* e_;
};

// The check box carries its own caption, which is why BoundField makes no label for it. The value
// is 1 or 0. toggled fires only on a real change, so put() with the state already shown reports
// nothing.
class CheckEditor : public FieldEditor {
public:
    CheckEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , c_(new QCheckBox(f.caption, parent)) {
        QObject::connect(c_, &QCheckBox::toggled, c_, [this] { emitChanged(); });
    }
    QWidget* editor() const override { return c_; }
    void load(const Table& t) override {
        loading_ = true;
        c_->setChecked(t.flag(field().column));
        loading_ = false;
    }
    QVariant typed() const override { return qlonglong(c_->isChecked() ? 1 : 0); }
    bool store(Table& t, QString&) const override {
        t.set(field().column, typed());
        return true;
    }
    void setEditable(bool on) override { c_->setEnabled(on); }
    void put(const QVariant& v) override { c_->setChecked(v.toLongLong() != 0); }

private:
    QCheckBox* c_;
};

class ChoiceEditor : public FieldEditor {
public:
    ChoiceEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , c_(new QComboBox(parent)) {
        // The items go in before the signal is connected, because adding the first one to an empty
        // combo selects it and would look like an edit.
        c_->addItems(f.choices);
        QObject::connect(c_, &QComboBox::currentIndexChanged, c_, [this] { emitChanged(); });
    }
    QWidget* editor() const override { return c_; }
    void load(const Table& t) override {
        loading_ = true;
        // The match is exact and respects case. A stored text outside the list gives index -1,
        // which shows no choice and reads back as empty.
        c_->setCurrentIndex(c_->findText(t.text(field().column)));
        loading_ = false;
    }
    QVariant typed() const override { return c_->currentText(); }
    void setEditable(bool on) override { c_->setEnabled(on); }
    void put(const QVariant& v) override { c_->setCurrentIndex(c_->findText(v.toString())); }

private:
    QComboBox* c_;
};

// Radio buttons over two parallel lists: choices holds the captions and values what is stored,
// paired by position. Loops stop at the shorter list, so a button without a value is never stored.
class OptionsEditor : public FieldEditor {
public:
    OptionsEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , box_(new QWidget(parent)) {
        auto* row = new QHBoxLayout(box_);
        row->setContentsMargins(0, 0, 0, 0);
        // One group makes the buttons exclusive. Changing the choice toggles two of them, the old
        // one off and the new one on, so a single click calls emitChanged() twice.
        auto* group = new QButtonGroup(box_);
        for (int i = 0; i < f.choices.size(); ++i) {
            auto* r = new QRadioButton(f.choices[i], box_);
            // Names count from 1 while the group's ids count from 0: the first button of a field
            // named "kind" is "kind_1".
            r->setObjectName(f.name + QStringLiteral("_") + QString::number(i + 1));
            r->setAccessibleName(f.choices[i]);
            group->addButton(r, i);
            buttons_.push_back(r);
            row->addWidget(r);
        }
        row->addStretch(1);
        QObject::connect(group, &QButtonGroup::idToggled, box_, [this] { emitChanged(); });
    }
    QWidget* editor() const override { return box_; }
    void load(const Table& t) override {
        loading_ = true;
        const QVariant v = t.value(field().column);
        // Values are compared as whole numbers, so 1 and "1" match. A null column counts as 0 and
        // selects the option whose value is 0.
        for (int i = 0; i < int(buttons_.size()) && i < field().values.size(); ++i)
            buttons_[size_t(i)]->setChecked(field().values[i].toLongLong() == v.toLongLong());
        loading_ = false;
    }
    QVariant typed() const override {
        for (int i = 0; i < int(buttons_.size()) && i < field().values.size(); ++i)
            if (buttons_[size_t(i)]->isChecked())
                return field().values[i];
        return {};
    }
    bool store(Table& t, QString&) const override {
        // With no button chosen typed() is invalid, and the column keeps what it had instead of
        // being overwritten with null.
        if (QVariant v = typed(); v.isValid())
            t.set(field().column, v);
        return true;
    }
    void setEditable(bool on) override { box_->setEnabled(on); }
    void put(const QVariant& v) override {
        for (int i = 0; i < int(buttons_.size()) && i < field().values.size(); ++i)
            if (field().values[i].toLongLong() == v.toLongLong())
                buttons_[size_t(i)]->setChecked(true);
    }

private:
    QWidget* box_;
    std::vector<QRadioButton*> buttons_;
};

// Editors are made through a stored function, so a Field can be described and copied without any
// widget existing yet.
template <class E> EditorFactory factory() {
    return [](const Field& f, QWidget* parent) { return std::make_unique<E>(f, parent); };
}

// The common start of the field descriptions. The widget name defaults to the column name, so two
// fields on the same column share a name unless one is changed.
Field make(QString caption, QString column, Kind k, EditorFactory m) {
    Field f;
    f.caption = std::move(caption);
    f.column = std::move(column);
    f.kind = k;
    f.name = f.column;
    f.make = std::move(m);
    return f;
}

} // namespace

// The default way to save: read, check the length, write. A maxLength of 0 means no limit. The
// check is repeated here because put() and load() can fill a widget without passing its input
// limit.
bool FieldEditor::store(Table& t, QString& errorKey) const {
    const QVariant v = typed();
    if (f_.maxLength > 0 && !text::fits(v.toString(), f_.maxLength)) {
        errorKey = QStringLiteral("errmsg.value_too_long");
        return false;
    }
    t.set(f_.column, v);
    return true;
}

// Shares its name with the namespace that holds fits() and rtrim(). A name in front of :: is
// looked up among namespaces and types only, so both uses work side by side.
Field text(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Text, factory<LineEditor>());
}
Field password(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Password, factory<LineEditor>());
}
Field number(QString c, QString col, int places) {
    Field f = make(std::move(c), std::move(col), Kind::Number, factory<LineEditor>());
    f.places = places;
    return f;
}
Field whole(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Whole, factory<LineEditor>());
}
Field date(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Date, factory<LineEditor>());
}
Field check(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Check, factory<CheckEditor>());
}
Field memo(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Memo, factory<MemoEditor>());
}
Field choice(QString c, QString col, QStringList items) {
    Field f = make(std::move(c), std::move(col), Kind::Choice, factory<ChoiceEditor>());
    f.choices = std::move(items);
    return f;
}
// texts and values must be given in the same order and number, since they are matched by position.
Field options(QString c, QString col, QStringList texts, QVariantList values) {
    Field f = make(std::move(c), std::move(col), Kind::Options, factory<OptionsEditor>());
    f.choices = std::move(texts);
    f.values = std::move(values);
    return f;
}

Field lookup(QString c, QString col, QString picker, LookupSource source) {
    Field f = make(std::move(c), std::move(col), Kind::Lookup, lookupEditor());
    f.picker = std::move(picker);
    f.source = std::move(source);
    return f;
}
Field picture(QString c, QString col, QString title, QString filter, QString accept) {
    Field f = make(std::move(c), std::move(col), Kind::Picture, pictureEditor());
    f.chooserTitle = std::move(title);
    f.chooserFilter = std::move(filter);
    f.chooserAccept = std::move(accept);
    // Tab skips the path box, which still takes focus by click. The chooser button has its own
    // focus policy and stays reachable by Tab.
    f.tabStop = false;
    return f;
}
Field fileChooser(QString c, QString col, QString title, QString filter) {
    Field f = make(std::move(c), std::move(col), Kind::Chooser, chooserEditor());
    f.choose = Field::Choose::File;
    f.chooserTitle = std::move(title);
    f.chooserFilter = std::move(filter);
    return f;
}
Field folderChooser(QString c, QString col, QString title, QString accept) {
    Field f = make(std::move(c), std::move(col), Kind::Chooser, chooserEditor());
    f.choose = Field::Choose::Folder;
    f.chooserTitle = std::move(title);
    f.chooserAccept = std::move(accept);
    return f;
}
Field printerChooser(QString c, QString col) {
    Field f = make(std::move(c), std::move(col), Kind::Chooser, chooserEditor());
    f.choose = Field::Choose::Printer;
    return f;
}
// The name takes the column's place, though no column is read or written under it. Marking the
// field fixed keeps it from being made editable and makes BoundField::store() pass over it.
Field computed(QString c, QString name, std::function<QString(const Table&)> fn) {
    Field f = make(std::move(c), std::move(name), Kind::Computed, computedEditor());
    f.compute = std::move(fn);
    f.fixed = true;
    return f;
}

static QString stamp(const Table& t, const QString& man, const QString& time) {
    const QString who = t.text(man);
    const QDateTime at = dates::fromStoredTime(t.text(time));
    // Joins name and time with two spaces. When the time cannot be read the name stands alone, and
    // when the name is empty the trim removes the gap in front of the time.
    return (at.isValid() ? who + QStringLiteral("  ") + dates::toDisplayTime(at) : who).trimmed();
}

Field createdStamp() {
    return computed(QStringLiteral("建檔人及時間"), QStringLiteral("c_stamp"),
                    [](const Table& t) { return stamp(t, QStringLiteral("c_man"), QStringLiteral("c_time")); })
        .width(Width::Fill);
}

Field editedStamp() {
    return computed(QStringLiteral("修改人及時間"), QStringLiteral("e_stamp"),
                    [](const Table& t) { return stamp(t, QStringLiteral("e_man"), QStringLiteral("e_time")); })
        .width(Width::Fill);
}

// Turns a stored value into the text shown for its kind. With 2 places, a Number of 12500000
// stands for 12.5. An invalid value gives an empty string for numbers, so it can be told from a
// real zero.
QString display(const QVariant& v, Kind kind, int places) {
    switch (kind) {
    case Kind::Number:
        return v.isValid() ? Decimal::fromMillionths(v.toLongLong()).toDisplay(places) : QString();
    case Kind::Whole:
        return v.isValid() ? QString::number(v.toLongLong()) : QString();
    case Kind::Date:
        return dates::toDisplay(dates::fromStored(v.toString()));
    case Kind::Time: {
        const QDateTime t = dates::fromStoredTime(v.toString());
        // A time that cannot be parsed is shown as stored rather than hidden.
        return t.isValid() ? dates::toDisplayTime(t) : v.toString();
    }
    default:
        return v.toString();
    }
}

// --- the bound field -----------------------------------------------------------------------------

BoundField::BoundField(Field f, QWidget* parent)
    : QObject(parent)
    , f_(std::move(f)) {
    // A Field put together by hand may lack a factory and then gets a plain line box. The
    // parameter has been moved from by now, so only f_ may be used from here on.
    if (!f_.make)
        f_.make = factory<LineEditor>();
    editor_ = f_.make(f_, parent);
    // Connected after the editor is built, so nothing that happens in an editor's constructor
    // comes out as edited().
    editor_->changed = [this] { emit edited(); };
    if (f_.kind != Kind::Check && !f_.caption.isEmpty()) {
        label_ = new QLabel(f_.caption, parent);
        // Beside a tall editor the caption sits at the top, level with the first line, instead of
        // halfway down.
        const bool tall = f_.kind == Kind::Memo || f_.kind == Kind::Picture;
        label_->setAlignment(tall ? Qt::AlignRight | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
        if (tall)
            label_->setContentsMargins(0, 6, 0, 0);
        label_->setObjectName(QStringLiteral("lbl_") + f_.name);
    }
    // The name, tooltip and focus rule go to the inner editor, not the cell. In a field of several
    // widgets the buttons next to it keep the names they were given.
    QWidget* e = editor_->editor();
    e->setObjectName(f_.name);
    e->setAccessibleName(f_.caption);
    if (!f_.hint.isEmpty())
        e->setToolTip(f_.hint);
    if (!f_.tabStop)
        e->setFocusPolicy(Qt::ClickFocus);
    if (label_)
        label_->setBuddy(e);
}

BoundField::~BoundField() = default;

QWidget* BoundField::editor() const {
    return editor_->editor();
}
QWidget* BoundField::cell() const {
    return editor_->cell();
}

void BoundField::load(const Table& t) {
    editor_->load(t);
}

QVariant BoundField::typed() const {
    return editor_->typed();
}

// Works on the value as text, so a cleared check box, which reads as 0, is not empty. Spaces alone
// do count as empty.
bool BoundField::isEmpty() const {
    return typed().toString().trimmed().isEmpty();
}

bool BoundField::store(Table& t, QString& errorKey) const {
    // Success here means there was nothing to write. Fixed fields are shown but leave the record
    // unchanged, so a caller can store all its fields in one loop.
    if (f_.fixed || f_.kind == Kind::Computed)
        return true;
    return editor_->store(t, errorKey);
}

void BoundField::put(const QVariant& stored) {
    editor_->put(stored);
}

void BoundField::setEditable(bool on) {
    // A fixed field stays locked even when the whole screen is switched to editing.
    editor_->setEditable(on && !f_.fixed);
}

// --- the layout grid -----------------------------------------------------------------------------

void alignCaptions(QWidget* root) {
    // The first pass finds the widest caption marked firstColumn and the second gives that width
    // to them all: captions of 60 and 84 pixels both get at least 84. The mark is set by
    // FieldGrid::build(), so the grids must exist first. The search covers everything below root,
    // which lines up separate grids with one another.
    int w = 0;
    const auto labels = root->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->property("firstColumn").toBool())
            w = std::max(w, l->sizeHint().width());
    for (QLabel* l : labels)
        if (l->property("firstColumn").toBool())
            l->setMinimumWidth(w);
}

static Width widthOf(const Field& f) {
    // An explicit size wins. Otherwise the kind decides, and for text the length limit: 8 gives
    // Short, 9 to 20 Code, 21 to 40 Medium, and anything longer or without a limit fills the
    // space.
    if (f.size != Width::Auto)
        return f.size;
    switch (f.kind) {
    case Kind::Number:
    case Kind::Whole:
    case Kind::Date:
        return Width::Short;
    case Kind::Text:
    case Kind::Password:
        if (f.maxLength > 0 && f.maxLength <= 8)
            return Width::Short;
        if (f.maxLength > 0 && f.maxLength <= 20)
            return Width::Code;
        if (f.maxLength > 0 && f.maxLength <= 40)
            return Width::Medium;
        return Width::Fill;
    case Kind::Lookup:
        return Width::Medium;
    case Kind::Choice:
        return Width::Short;
    default:
        return Width::Fill;
    }
}

int FieldGrid::pixels(Width size, const QWidget* w) {
    // Widths follow the font, measured by its digit 0. With a digit 8 pixels wide, Short comes to
    // 11 * 8 + 12 = 100 and Medium to 212. A result of 0 means no fixed width.
    const int digit = w->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    switch (size) {
    case Width::Short:
        return 11 * digit + 12;
    case Width::Code:
        return 17 * digit + 12;
    case Width::Medium:
        return 25 * digit + 12;
    case Width::Long:
        return 40 * digit + 12;
    default:
        return 0;
    }
}

// Lays out one grid row for each inner list. Every field is appended to out in reading order, and
// out is not cleared first. The pointers do not own anything: each BoundField is a child of the
// returned widget and goes away with it.
QWidget* FieldGrid::build(const Grid& g, std::vector<BoundField*>& out, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    int maxCols = 0;
    for (int r = 0; r < int(g.size()); ++r) {
        int col = 0;
        for (const Field& f : g[r]) {
            auto* b = new BoundField(f, w);
            out.push_back(b);
            if (b->label()) {
                grid->addWidget(b->label(), r, col);
                // Only captions at the left edge are marked, for alignCaptions() to even out
                // later.
                if (col == 0)
                    b->label()->setProperty("firstColumn", true);
            }
            QWidget* cell = b->cell();
            // Only a field one column wide gets a fixed width. A wider one has to fill its span,
            // so its size is not considered.
            const int px = f.columns == 1 ? pixels(widthOf(f), w) : 0;
            Qt::Alignment align;
            if (px > 0) {
                cell->setFixedWidth(px);
                align = Qt::AlignLeft;
            }
            // Each logical column is a pair of grid columns, caption and cell. A field of 2
            // columns has its caption in the first and its cell across the other 3, and the next
            // field starts 4 further on. Without a caption the cell takes that place too, so later
            // fields still line up.
            int span = f.columns * 2 - 1;
            if (b->label())
                grid->addWidget(cell, r, col + 1, 1, span, align);
            else
                grid->addWidget(cell, r, col, 1, span + 1, align);
            col += f.columns * 2;
        }
        maxCols = std::max(maxCols, col);
    }
    // The odd grid columns hold the cells, so they share the spare width while the caption columns
    // stay narrow.
    for (int c = 1; c < maxCols; c += 2)
        grid->setColumnStretch(c, 1);
    return w;
}

} // namespace orl::ui
