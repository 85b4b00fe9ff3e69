#pragma once
// The backup archive of the data folder, which both programs write: one zip holding every file of
// DATA1 (entries "DATA1/<name>"), the database copied by SQLite's backup API. The archive is packed
// into a temporary file in the receiving folder, read back, and only then renamed to a name claimed
// by exclusive creation, so it is whole or absent and two backups never overwrite each other.

#include "archive/snapshot.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace orl::archive {

// "DATA1_" + yymmdd + "_" + the time as h*10000 + m*100 + s raised by `bump`, cut to six digits, + ".zip".
QString archiveName(const QDateTime& t, int bump = 0);

struct Backup {
    QString path;    // the archive written
    QString failure; // why none was written ("" on success)
    bool ok() const { return failure.isEmpty(); }
};

// Writes the archive of `dataDir` into `folder` under `nameFor(0)`; when that name exists and `raise`
// is set, under nameFor(1), nameFor(2) ... Nothing is left behind on failure. `progress` hears the
// database copied, then each file packed and read back.
Backup writeBackup(Database& db, const QString& dataDir, const QString& folder,
                   const std::function<QString(int)>& nameFor, bool raise, const Progress& progress = {});

// Why the archive at `path` is not a whole copy of `files` ("" when it is): an entry missing, of
// another size or not reading back to the checksum it was packed with, or a database (the file in
// `files`) that fails its integrity check.
QString verifyBackup(const QString& path, const std::vector<FolderFile>& files);

} // namespace orl::archive
