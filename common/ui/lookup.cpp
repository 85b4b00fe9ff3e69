#include "ui/lookup.h"

#include "ui/theme.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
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
    setCompleter(nullptr);
    reload();
    connect(this, &QComboBox::activated, this, [this](int) { emit valueChanged(value()); });
}

void LookupCombo::reload() {
    const QString keep = currentText();
    items_ = source_ ? source_() : std::vector<LookupItem>{};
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
    const QString chosen = form_->pick(picker_, pickerArg_).toString();
    if (!chosen.isEmpty())
        putValue(chosen);
    reload();
}

bool LookupCombo::check() {
    const QString t = currentText().trimmed();
    if (t.isEmpty() && allowEmpty_ && !lastKeyF8_)
        return true;
    if (t.isEmpty() && !allowEmpty_ && !picker_.isEmpty() && !lastKeyF8_) {
        openPicker();
        if (currentText().trimmed().isEmpty() && lastDisplay_.isEmpty())
            return true;
    }
    const QString typed = currentText().trimmed();
    const LookupItem* found = nullptr;
    for (const LookupItem& i : items_)
        if (i.code.left(typed.size()) == typed) {
            found = &i;
            break;
        }
    if (!found)
        return false;
    if (typed != lastDisplay_) {
        setEditText(found->code);
        lastDisplay_ = found->code;
        emit valueChanged(found->code);
    }
    if (typed.size() == found->code.trimmed().size())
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
