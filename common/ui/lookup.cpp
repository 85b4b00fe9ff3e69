#include "ui/lookup.h"

#include "ui/theme.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace orl::ui {

LookupCombo::LookupCombo(AppForm* form, QString picker, Source source, bool allowEmpty, QWidget* parent)
    : QComboBox(parent)
    , form_(form)
    , picker_(std::move(picker))
    , source_(std::move(source))
    , allowEmpty_(allowEmpty) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The field's width comes from the form's grid, not from the longest name in the list; the open list
    // is as wide as its items need.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    setCompleter(nullptr);
    reload();
    // An item chosen from the list puts its code in the box, not the name shown beside it.
    connect(this, &QComboBox::activated, this, [this](int i) {
        const QString code = itemData(i).toString();
        setEditText(code);
        lastDisplay_ = code;
        emit valueChanged(code);
    });
}

void LookupCombo::reload() {
    const QString keep = currentText();
    if (source_.byKey)
        items_ = source_.byKey(keep.trimmed(), pageSize);
    else
        items_ = source_.whole ? source_.whole() : std::vector<LookupItem>{};
    blockSignals(true);
    clear();
    for (const LookupItem& i : items_)
        addItem(i.name.isEmpty() ? i.code : i.code + QStringLiteral("  ") + i.name, i.code);
    setCurrentIndex(-1);
    setEditText(keep);
    blockSignals(false);
}

void LookupCombo::putValue(const QString& code) {
    setEditText(code);
    lastDisplay_ = code;
    emit valueChanged(code);
}

void LookupCombo::openPicker() {
    if (picker_.isEmpty() || !form_)
        return;
    QPointer<LookupCombo> self(this);
    picking_ = true;
    const QString chosen = form_->pick(picker_, pickerArg_).toString();
    if (!self)
        return; // its screen closed meanwhile
    picking_ = false;
    if (!chosen.isEmpty())
        putValue(chosen);
    reload();
}

void LookupCombo::showPopup() {
    if (source_.byKey)
        reload();
    // The open list shows each code with its whole name, however narrow the box.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width() +
                            2 * view()->frameWidth() + 4);
    QComboBox::showPopup();
}

std::optional<LookupItem> LookupCombo::firstBeginning(const QString& typed) const {
    if (source_.byKey) {
        // Codes that begin with a text follow it at once in code order.
        const std::vector<LookupItem> next = source_.byKey(typed, 1);
        if (!next.empty() && next.front().code.startsWith(typed))
            return next.front();
        return std::nullopt;
    }
    for (const LookupItem& i : items_)
        if (i.code.startsWith(typed))
            return i;
    return std::nullopt;
}

bool LookupCombo::check() {
    const QString t = currentText().trimmed();
    if (t.isEmpty() && allowEmpty_ && !lastKeyF8_)
        return true;
    if (t.isEmpty() && !allowEmpty_ && !picker_.isEmpty() && !lastKeyF8_)
        openPicker(); // then checked as a typed text: an empty list refuses
    const QString typed = currentText().trimmed();
    if (const QString aliased = source_.alias && !typed.isEmpty() ? source_.alias(typed) : QString();
        !aliased.isEmpty()) {
        if (aliased != typed || typed != lastDisplay_) {
            setEditText(aliased);
            lastDisplay_ = aliased;
            emit valueChanged(aliased);
        }
        return true;
    }
    const std::optional<LookupItem> found = firstBeginning(typed);
    if (!found)
        return false;
    if (typed != lastDisplay_) {
        setEditText(found->code);
        lastDisplay_ = found->code;
        emit valueChanged(found->code);
    }
    // Accepted when the text was the whole of what the combo shows now: a whole code, or a text left as it
    // was when the field got the focus.
    if (typed.size() == currentText().trimmed().size())
        return true;
    showPopup();
    return false;
}

void LookupCombo::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (!inCheck_)
        lastDisplay_ = currentText().trimmed();
}

void LookupCombo::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    if (inCheck_ || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!form_ || !form_->editing() || !isEnabled())
        return;
    inCheck_ = true;
    const bool ok = check();
    lastKeyF8_ = false;
    inCheck_ = false;
    if (!ok)
        setFocus(Qt::OtherFocusReason); // the field cannot be left while the check refuses
}

void LookupCombo::keyPressEvent(QKeyEvent* e) {
    lastKeyF8_ = e->key() == Qt::Key_F8;
    if (e->key() == Qt::Key_F8) {
        openPicker();
        return;
    }
    QComboBox::keyPressEvent(e);
}

bool LookupCombo::event(QEvent* e) {
    // F8 belongs to the combo with the focus, before any shortcut of the form.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        e->accept();
        return true;
    }
    return QComboBox::event(e);
}

} // namespace orl::ui

namespace orl::ui {

FindButton::FindButton(AppForm* form, LookupCombo* combo, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(QStringLiteral("custfind"));
    setIcon(ui::icon(QStringLiteral("search")));
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QStringLiteral("檢索"));
    connect(this, &QToolButton::clicked, combo, [combo] {
        combo->openPicker();
        combo->setFocus(Qt::OtherFocusReason);
    });
    connect(form, &AppForm::refreshed, this, [this, form] { setEnabled(form->opcode() != Browsing); });
    setEnabled(form->opcode() != Browsing);
}

} // namespace orl::ui
