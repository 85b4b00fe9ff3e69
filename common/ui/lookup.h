#pragma once
// The typed lookup combo (`ncombox`): text can be typed, F8 opens its picker, and leaving the field
// completes a prefix to the first item that begins with it. The field cannot be left while the check
// refuses.

#include "ui/appform.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QToolButton>
#include <functional>
#include <optional>

namespace orl::ui {

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    using Source = LookupSource;
    // The items a list over a growing table shows at once, read from the typed text on.
    static constexpr int pageSize = 100;

    // `picker` names the screen F8 opens (empty: none); `source` gives the list in its order.
    LookupCombo(AppForm* form, QString picker, Source source, bool allowEmpty, QWidget* parent);

    // Reads the list again: the whole of a short list, or a page from the typed text on.
    void reload();
    void showPopup() override;
    // Puts a value in as if it had been typed, so that what depends on it follows.
    void putValue(const QString& code);
    QString value() const { return currentText().trimmed(); }
    // The check of leaving the field; true when it accepts.
    bool check();
    void openPicker();
    // Its picker is open.
    bool picking() const { return picking_; }
    // What the picker is opened with (a page, a group name), when it takes anything.
    void setPickerArgument(QVariant a) { pickerArg_ = std::move(a); }
    const QString& picker() const { return picker_; }
    bool allowsEmpty() const { return allowEmpty_; }

signals:
    // The value changed, typed, picked or put in.
    void valueChanged(const QString& code);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The first item whose code begins with `typed`, in the list's order.
    std::optional<LookupItem> firstBeginning(const QString& typed) const;

    bool picking_ = false;
    AppForm* form_;
    QString picker_;
    QVariant pickerArg_;
    Source source_;
    bool allowEmpty_;
    QString lastDisplay_;
    bool lastKeyF8_ = false;
    bool inCheck_ = false;
    std::vector<LookupItem> items_;
};

} // namespace orl::ui

namespace orl::ui {

// `custfind`: the search button beside a lookup combo; it opens the combo's picker and puts the focus in
// the combo. Enabled only while adding or editing, and skipped by Tab.
class FindButton : public QToolButton {
    Q_OBJECT
public:
    FindButton(AppForm* form, LookupCombo* combo, QWidget* parent);
};

} // namespace orl::ui
