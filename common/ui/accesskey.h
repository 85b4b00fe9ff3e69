#pragma once
// Captions that carry their access key: a letter or digit followed by a blank or a full stop ("F 搜尋",
// "1. 庫存調整"), or such a letter in brackets ("(S) 列印至螢幕"). The text shows as written and Alt with
// that character presses the button.

#include <QKeySequence>
#include <QString>

class QPushButton;
class QWidget;

namespace orl::ui {

// Alt and the caption's access character, or an empty sequence when the caption marks none.
QKeySequence accessKey(const QString& caption);

// A push button showing `caption`, named `name` (its objectName and accessible name follow the text).
QPushButton* accessButton(const QString& caption, const QString& name, QWidget* parent);

} // namespace orl::ui
