#pragma once
// ShellExec: a document or an e-mail address handed to the desktop's opener (xdg-open) as one URL. Names and
// addresses typed into member and vendor records never reach a command line.

#include <QString>

namespace orl::office {

// `file` is a path (relative to `folder` when it has none) or "mailto:" and an address. The operation
// and parameters of the old shell call have no meaning for the opener and are ignored. Returns 0
// when the opener took the URL, 1 when it did not; no caller looks at it.
int shellExec(const QString& file, const QString& folder = {}, const QString& operation = QStringLiteral("Open"),
              const QString& parameters = {});

} // namespace orl::office
