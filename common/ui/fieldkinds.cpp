/*
 * Implements the field editors that need more than a plain input box. Each one wraps its widgets
 * behind the FieldEditor interface: load() fills them from a record, typed() reads them back, and
 * put() sets a value from code. User actions end in emitChanged(), which tells the owner that the
 * field was edited, whereas loading a record must not count as an edit. The functions at the end
 * hand out factories, so the classes themselves stay private to this code.
 */
#include "ui/fieldkinds.h"

#include "base/decimal.h"
#include "ui/appform.h"
#include "ui/lookup.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace orl::ui {
namespace {

// Gives null when the top-level window is not an AppForm, or when there is no widget. The answer
// depends on the parent chain at the time of the call, so a widget must already sit inside its
// form to find it.
AppForm* formOf(QWidget* w) {
    return w ? qobject_cast<AppForm*>(w->window()) : nullptr;
}

// A combo box backed by the field's own source and picker. The form is looked up once, from the
// parent, while the combo is being built, and may be null. The store step is inherited, so
// whatever value() returns is checked for length and written to the column.
class LookupEditor : public FieldEditor {
public:
    LookupEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , combo_(new LookupCombo(formOf(parent), f.picker, f.source, f.allowEmpty, parent)) {
        combo_->setPickerArgument(f.pickerArgument);
        QObject::connect(combo_, &LookupCombo::valueChanged, combo_, [this] { emitChanged(); });
    }
    QWidget* editor() const override { return combo_; }
    void load(const Table& t) override {
        loading_ = true;
        // Filling the box is not an edit. Blocking the combo's signals keeps valueChanged from
        // reaching emitChanged(), and loading_ marks the same stretch for the base class. Both
        // have to be undone before returning, or later edits would go unreported.
        combo_->blockSignals(true);
        combo_->setEditText(t.text(field().column));
        combo_->blockSignals(false);
        loading_ = false;
    }
    QVariant typed() const override { return combo_->value(); }
    void setEditable(bool on) override { combo_->setEnabled(on); }
    void put(const QVariant& v) override { combo_->putValue(v.toString()); }
    LookupCombo* combo() const { return combo_; }

private:
    LookupCombo* combo_;
};

// The path box, the picture scaled with its proportions kept, and ":::" for the file chooser.
class PictureEditor : public FieldEditor {
public:
    PictureEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , cell_(new QWidget(parent)) {
        auto* grid = new QGridLayout(cell_);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(6);
        path_ = new QLineEdit(cell_);
        choose_ = new QPushButton(QStringLiteral(":::"), cell_);
        choose_->setObjectName(QStringLiteral("cmd_") + f.name);
        choose_->setAccessibleName(f.chooserTitle);
        choose_->setFocusPolicy(Qt::TabFocus);
        picture_ = new QLabel(cell_);
        picture_->setObjectName(QStringLiteral("img_") + f.name);
        picture_->setFrameShape(QFrame::StyledPanel);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setMinimumSize(160, 90);
        picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(path_, 0, 0);
        grid->addWidget(choose_, 0, 1);
        grid->addWidget(picture_, 1, 0, 1, 2);
        grid->setRowStretch(1, 1);
        // textEdited fires for typing but not for setText(). That keeps load() silent without a
        // guard, and it is why put() and chooseFile() call emitChanged() themselves.
        QObject::connect(path_, &QLineEdit::textEdited, path_, [this] { emitChanged(); });
        QObject::connect(choose_, &QPushButton::clicked, choose_, [this] { chooseFile(); });
    }
    // The cell is what the grid places, with all three widgets in it. The path box is the editor,
    // the part that gets the field's name, tooltip and caption buddy.
    QWidget* cell() const override { return cell_; }
    QWidget* editor() const override { return path_; }
    void load(const Table& t) override {
        path_->setText(t.text(field().column));
        path_->setCursorPosition(0);
        show(path_->text());
    }
    QVariant typed() const override { return path_->text().trimmed(); }
    // The path box turns read-only rather than disabled, so its text can still be selected and
    // copied.
    void setEditable(bool on) override {
        path_->setReadOnly(!on);
        choose_->setEnabled(on);
    }
    void put(const QVariant& v) override {
        path_->setText(v.toString());
        show(path_->text());
        emitChanged();
    }

private:
    void chooseFile() {
        QFileDialog d(cell_->window(), field().chooserTitle, QFileInfo(path_->text()).path(), field().chooserFilter);
        // Set ahead of the label and file mode, since Qt wants dialog options in place before
        // other properties are changed.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setLabelText(QFileDialog::Accept, field().chooserAccept);
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return;
        QString file = QDir::toNativeSeparators(d.selectedFiles().first());
        if (file.contains(QStringLiteral("Untitled")))
            return;
        // canRead() looks at the file itself, so a text file renamed to .png is refused here.
        // Nothing has been changed by then, and the old path and picture stay.
        if (!QImageReader(file).canRead()) {
            if (AppForm* form = formOf(cell_))
                form->errMsg(QStringLiteral("errmsg.not_picture"), file);
            return;
        }
        // The field's own check is optional and runs last, so it sees only files that Qt can read
        // as pictures. A refusal leaves the field as it was.
        if (field().vet && !field().vet(file))
            return;
        path_->setText(file);
        show(file);
        emitChanged();
    }
    // The file is read each time, so a replaced picture shows at once; what is not a picture shows nothing.
    void show(const QString& file) {
        QImageReader reader(file);
        // Applies the orientation stored in the file, so a photo taken sideways is shown upright.
        // It must be set before read().
        reader.setAutoTransform(true);
        const QImage img = file.isEmpty() ? QImage() : reader.read();
        if (img.isNull()) {
            picture_->clear();
            return;
        }
        // Fits the picture into the label's present size. In a label of 160 by 90, an image of 800
        // by 600 is scaled by 0.15, the smaller of 0.2 and 0.15, and becomes 120 by 90.
        picture_->setPixmap(
            QPixmap::fromImage(img.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    QWidget* cell_;
    QLineEdit* path_;
    QPushButton* choose_;
    QLabel* picture_;
};

// A read-only box with "..." that opens the chooser and "空白" that empties it.
class ChooserEditor : public FieldEditor {
public:
    ChooserEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , cell_(new QWidget(parent)) {
        auto* row = new QHBoxLayout(cell_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        box_ = new QLineEdit(cell_);
        box_->setReadOnly(true);
        more_ = new QPushButton(QStringLiteral("..."), cell_);
        more_->setObjectName(QStringLiteral("cmd") + f.name);
        more_->setAccessibleName(f.caption);
        blank_ = new QPushButton(QStringLiteral("空白"), cell_);
        blank_->setObjectName(QStringLiteral("cmdclear_") + f.name);
        blank_->setAccessibleName(f.caption + QStringLiteral(" 空白"));
        row->addWidget(box_, 1);
        row->addWidget(more_);
        row->addWidget(blank_);
        QObject::connect(more_, &QPushButton::clicked, more_, [this] { choose(); });
        // Emptying goes straight to the box, because take() ignores blank values. The field's vet
        // check is therefore not asked.
        QObject::connect(blank_, &QPushButton::clicked, blank_, [this] {
            box_->clear();
            emitChanged();
        });
    }
    QWidget* cell() const override { return cell_; }
    QWidget* editor() const override { return box_; }
    void load(const Table& t) override {
        box_->setText(t.text(field().column));
        box_->setCursorPosition(0);
    }
    QVariant typed() const override { return box_->text(); }
    // The box is read-only at all times, so only the two buttons need switching.
    void setEditable(bool on) override {
        more_->setEnabled(on);
        blank_->setEnabled(on);
    }
    void put(const QVariant& v) override {
        box_->setText(v.toString());
        emitChanged();
    }
    // Takes a chosen value as the dialog would hand it over.
    void take(QString chosen) {
        if (chosen.trimmed().isEmpty())
            return;
        if (field().vet && !field().vet(chosen))
            return;
        box_->setText(chosen);
        emitChanged();
    }

private:
    void choose() {
        QWidget* top = cell_->window();
        switch (field().choose) {
        case Field::Choose::Printer: {
            // The dialog serves only to pick a printer: its name is taken and nothing is printed.
            QPrinter printer;
            QPrintDialog d(&printer, top);
            if (d.exec() == QDialog::Accepted)
                take(printer.printerName());
            return;
        }
        case Field::Choose::Folder: {
            // Opens in the folder now held in the box. The file case below opens in the folder
            // around the current file instead, so D:/a/b.txt leads to D:/a.
            QFileDialog d(top, field().chooserTitle, box_->text());
            d.setOption(QFileDialog::DontUseNativeDialog);
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly);
            // Without a label of its own the field keeps Qt's standard button text.
            if (!field().chooserAccept.isEmpty())
                d.setLabelText(QFileDialog::Accept, field().chooserAccept);
            if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
                take(QDir::toNativeSeparators(d.selectedFiles().first()));
            return;
        }
        case Field::Choose::File: {
            QFileDialog d(top, field().chooserTitle, QFileInfo(box_->text()).path(), field().chooserFilter);
            d.setOption(QFileDialog::DontUseNativeDialog);
            d.setFileMode(QFileDialog::ExistingFile);
            if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
                take(QDir::toNativeSeparators(d.selectedFiles().first()));
            return;
        }
        }
    }

    QWidget* cell_;
    QLineEdit* box_;
    QPushButton* more_;
    QPushButton* blank_;
};

// Shows a value worked out from the record and never writes one. store() reports success without
// touching the table, and setEditable() and put() do nothing, so the box changes only through
// load().
class ComputedEditor : public FieldEditor {
public:
    ComputedEditor(const Field& f, QWidget* parent)
        : FieldEditor(f)
        , box_(new QLineEdit(parent)) {
        box_->setReadOnly(true);
        box_->setFocusPolicy(Qt::NoFocus);
    }
    QWidget* editor() const override { return box_; }
    void load(const Table& t) override {
        const QString s = field().compute ? field().compute(t) : QString();
        box_->setText(s);
        // Amounts and quantities line up on the right, as in every list.
        QString plain = s;
        // Grouping commas are removed from a copy just for the test, so "1,234.50" is tried as
        // "1234.50" and lines up right, while ordinary text stays left. The displayed string keeps
        // its commas.
        plain.remove(QLatin1Char(','));
        box_->setAlignment(Decimal::parse(plain) ? Qt::AlignRight : Qt::AlignLeft);
    }
    QVariant typed() const override { return box_->text(); }
    bool store(Table&, QString&) const override { return true; }
    void setEditable(bool) override {}
    void put(const QVariant&) override {}

private:
    QLineEdit* box_;
};

// Turns an editor class into a factory function. Any class with a constructor taking a Field and a
// parent widget will do.
template <class E> EditorFactory factory() {
    return [](const Field& f, QWidget* parent) { return std::make_unique<E>(f, parent); };
}

} // namespace

EditorFactory lookupEditor() {
    return factory<LookupEditor>();
}
EditorFactory pictureEditor() {
    return factory<PictureEditor>();
}
EditorFactory chooserEditor() {
    return factory<ChooserEditor>();
}
EditorFactory computedEditor() {
    return factory<ComputedEditor>();
}

// Gives null for a null field and also for a field of another kind, since the cast checks the real
// type of the editor widget. Callers have to test the result.
LookupCombo* lookupCombo(BoundField* b) {
    return b ? qobject_cast<LookupCombo*>(b->editor()) : nullptr;
}

} // namespace orl::ui
