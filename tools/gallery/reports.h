#pragma once
// The gallery's report half: every layout in reports/ with its default selections.

#include "rules/station.h"

#include <QStringList>

namespace orl::gallery {

// NAME_L.pdf, .xlsx, .docx and .html of every layout into `out`; the file names are printed.
void writeReports(Station& st, const QString& out, const QString& lang, QStringList& problems);
// A picture of the preview window of every layout, as preview_NAME_L.png.
void shootPreviews(Station& st, const QString& out, const QString& lang, QStringList& problems);

} // namespace orl::gallery
