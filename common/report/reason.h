#pragma once
// Why a printout or a file did not come about, in the user's language: the shipped text of a reason key
// followed by what it names (a folder, a printer).

#include <QString>

namespace orl::report {

QString reason(const char* key, const QString& lang, const QString& detail = {});
// The reason of a failed file write from the system's error text, or the error number where the text says
// nothing: a full disk, a missing right, or the system's own words after the general reason.
QString writeReason(const QString& systemText, int errorNumber, const QString& lang);

} // namespace orl::report
