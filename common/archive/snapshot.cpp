#include "archive/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orl::archive {

bool isDatabaseOrLock(const QString& name) {
    return name.startsWith(QLatin1String("KAV10.db")) || name.endsWith(QLatin1String(".lck"));
}

std::vector<FolderFile> snapshotFolder(Database& db, const QString& dataDir, const QString& stagingDir,
                                       const std::function<void(qint64, qint64)>& copied) {
    const QString copy = QDir(stagingDir).filePath(QStringLiteral("KAV10.db"));
    std::function<void(int, int)> pages;
    if (copied) {
        const qint64 size = QFileInfo(db.path()).size();
        pages = [&copied, size](int done, int total) { copied(total > 0 ? size * done / total : size, size); };
    }
    db.backupTo(copy, pages);
    std::vector<FolderFile> files{{QStringLiteral("KAV10.db"), copy}};
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!isDatabaseOrLock(f.fileName()))
            files.push_back({f.fileName(), f.absoluteFilePath()});
    }
    return files;
}

void removeInSlices(const QString& path, const std::function<void(qint64)>& removed) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        constexpr qint64 slice = qint64(64) << 20;
        for (qint64 size = st.st_size; size > 0;) {
            const qint64 to = std::max<qint64>(0, size - slice);
            if (::ftruncate(fd, to) != 0)
                break;
            removed(size - to);
            size = to;
        }
    }
    if (fd >= 0)
        ::close(fd);
    QFile::remove(path);
}

} // namespace orl::archive
