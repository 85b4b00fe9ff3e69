/*
 * Names each attempt from `when` and the bump number archive::writeBackup() passes in, and reduces
 * the outcome to a path.
 */
#include "libs/backup.h"

#include "archive/backup.h"

namespace orl::fc {

QString writeBackup(Database& db, const QString& dataDir, const QString& folder, const QDateTime& when) {
    const archive::Backup b = archive::writeBackup(
        db, dataDir, folder, [&](int bump) { return archive::archiveName(when, bump); }, true);
    return b.ok() ? b.path : QString();
}

} // namespace orl::fc
