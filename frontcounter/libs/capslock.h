#pragma once

namespace orl::fc {

// Switches the keyboard's Caps Lock off (X11 only; elsewhere nothing happens).
void capsLockOff();

} // namespace orl::fc
