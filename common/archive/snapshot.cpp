#include "archive/snapshot.h"

#include <QDir>

namespace orl::archive {

bool isDatabaseOrLock(const QString& name) {
    return name.startsWith(QLatin1String("KAV10.db")) || name.endsWith(QLatin1String(".lck"));
}

std::vector<FolderFile> snapshotFolder(Database& db, const QString& dataDir, const QString& stagingDir) {
    const QString copy = QDir(stagingDir).filePath(QStringLiteral("KAV10.db"));
    db.backupTo(copy);
    std::vector<FolderFile> files{{QStringLiteral("KAV10.db"), copy}};
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!isDatabaseOrLock(f.fileName()))
            files.push_back({f.fileName(), f.absoluteFilePath()});
    }
    return files;
}

} // namespace orl::archive
