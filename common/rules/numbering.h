#pragma once
// Document numbers from the number templates of a shop row.

#include "rules/station.h"

namespace orl::numbering {

// The next free number after a template, counting on its trailing digits (at most 8) and skipping
// numbers that `exists` reports taken. "" for an empty template, or when the number would not fit
// the 20 characters of a number field.
QString next(const QString& templ, const std::function<bool(const QString&)>& exists);

// smart_code: the template `field` of the current shop's row, numbered against `column` of `table`.
// Call inside the save's transaction so that the number is tested and taken in one unit.
QString smartCode(Station& st, const QString& field, const QString& table, const QString& column);

// system_update: writes the station's twelve templates (all but fmt_sr) into the row they were
// loaded from — the current shop's once signed on, the first row before — and nothing else of it.
void writeBack(Station& st);

} // namespace orl::numbering
