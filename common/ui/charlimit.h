#pragma once
// A line edit's length limit in characters, as the save's check counts them (code points): a character
// outside the Basic Multilingual Plane (an emoji, a rare ideograph) at the limit is refused whole, never
// cut in half.

class QLineEdit;

namespace orl::ui {

void limitChars(QLineEdit* e, int characters);

} // namespace orl::ui
