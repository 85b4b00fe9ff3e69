#pragma once
// The export behind every print screen (RPT_OUTPUT), without its message boxes: which layout file a
// report name means, where the file goes, and whether it was written.

#include "report/export.h"
#include "report/state.h"
#include "store/database.h"

#include <QString>
#include <optional>

namespace orl::report {

// The folder the layouts are read from: reports/ beside the program's folder.
QString layoutFolder();

// The layout run for a report and a language: blanks removed, "_", the language ("customer_C").
QString layoutName(const QString& reportName, const QString& lang);

struct LocatedLayout {
    QString path; // the file
    QString lang; // the caption set it is run in
};
// A layout name is found as a file of that name (letter case ignored), or as the report's one file
// with the language as its last part ("currency_E" -> currency.toml in English).
std::optional<LocatedLayout> findLayout(const QString& folder, const QString& name);
// The file name the missing-layout message names: folder, name, ".toml".
QString expectedLayoutPath(const QString& folder, const QString& name);

// Where an export goes: the folder and base name of the typed name (its extension plays no part)
// with the type's extension; a name without a folder goes to `documents`; no name at all gives the
// layout's name there.
QString exportTarget(const QString& typedName, const QString& layout, FileType type, const QString& documents);

struct Outcome {
    enum class Status { Exported, MissingLayout, BadLayout, Failed } status = Status::Failed;
    QString file;   // the layout file when it is missing or wrong, the export file otherwise
    QString reason; // what went wrong
};

// Runs the layout named `name` into a file of the given type. `typedName` is the export file name
// of the print screen (g_exportfilename).
Outcome rptOutput(Database& db, const ReportState& state, const QString& folder, const QString& name, FileType type,
                  const QString& typedName, const QString& documents);

} // namespace orl::report
