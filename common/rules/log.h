#pragma once
// The system log: one logfile row per logged action, written inside the action's own transaction.

#include "rules/station.h"

namespace orl {

// `screen` is the screen's own name ("KAVLOGIN", "CURRENCY"); `action` "login" or a code and "-new", "-edit",
// "-delete".
void addlog(Station& st, const QString& screen, const QString& action);

// The log screen's marks: one row, every row of a range of days, and the removal of the marked rows.
void markLogRow(Database& db, qint64 recno, bool on);
void markLogDays(Database& db, const QDate& from, const QDate& to);
void removeMarkedLog(Database& db);

} // namespace orl
