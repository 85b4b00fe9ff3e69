#pragma once
// The backup archive of the data folder: a consistent copy of the live database by SQLite's backup
// API, zipped with the folder's other files into a file private to this process, then placed under
// the archive name claimed by exclusive creation, so that two backups never overwrite each other.

#include "store/database.h"

#include <QDateTime>
#include <QString>

namespace orl::fc {

// Writes the archive into `folder`; returns its path, or "" on any failure (nothing partial is left).
QString writeBackup(Database& db, const QString& dataDir, const QString& folder, const QDateTime& when);

} // namespace orl::fc
