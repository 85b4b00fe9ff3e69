#pragma once
// The gallery's report half: every layout in reports/ with its default selections.

#include "report/state.h"
#include "rules/station.h"

#include <QStringList>
#include <map>

namespace orl::gallery {

// The selections each print screen starts with, by the layout it prints (lower case).
using Defaults = std::map<QString, report::ReportState>;

// NAME_L.pdf, .xlsx, .docx and .html of every layout into `out`, each with the selections of the print
// screen that prints it (or of the one printing a layout of the same stem, such as another paper size);
// the file names are printed.
void writeReports(Station& st, const Defaults& defaults, const QString& out, const QString& lang,
                  QStringList& problems);
// A picture of the preview window of every layout, as preview_NAME_L.png.
void shootPreviews(Station& st, const Defaults& defaults, const QString& out, const QString& lang,
                   QStringList& problems);

} // namespace orl::gallery
