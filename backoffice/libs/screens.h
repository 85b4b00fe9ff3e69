#pragma once
// The back office's one table of screens, by name.

#include "ui/screens.h"

namespace orl::office {

ui::ScreenTable backOfficeScreens();

} // namespace orl::office
