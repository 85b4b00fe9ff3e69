#pragma once
// The system log: one logfile row per logged action, written inside the action's own transaction.

#include "rules/station.h"

namespace orl {

// `screen` is the screen's own name ("KAVLOGIN", "CURRENCY"); `action` "login" or a code and "-new", "-edit",
// "-delete".
void addlog(Station& st, const QString& screen, const QString& action);

} // namespace orl
