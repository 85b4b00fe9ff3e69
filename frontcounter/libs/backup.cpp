#include "libs/backup.h"

#include "libs/counter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace orl::fc {
namespace {

bool pack(const QString& target, const std::vector<std::pair<QString, QString>>& files) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& [name, path] : files) {
        zip_source_t* src = zip_source_file(z, QFile::encodeName(path).constData(), 0, -1);
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

bool readable(const QString& path) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z)
        return false;
    zip_discard(z);
    return true;
}

} // namespace

QString writeBackup(Database& db, const QString& dataDir, const QString& folder, const QDateTime& when) {
    QTemporaryDir staging;
    if (!staging.isValid())
        return {};
    const QString snapshot = staging.filePath(QStringLiteral("KAV10.db"));
    try {
        db.backupTo(snapshot);
    } catch (const StoreError&) {
        return {};
    }
    std::vector<std::pair<QString, QString>> files{{QStringLiteral("DATA1/KAV10.db"), snapshot}};
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString n = f.fileName();
        if (n.startsWith(QLatin1String("KAV10.db")) || n.endsWith(QLatin1String(".lck")))
            continue; // the live database (taken above), its journal and the lock files
        files.push_back({QStringLiteral("DATA1/") + n, f.absoluteFilePath()});
    }
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".DATA1_XXXXXX.part")));
    if (!part.open())
        return {};
    part.close();
    if (!pack(part.fileName(), files) || !readable(part.fileName()))
        return {};
    for (int bump = 0; bump < 1000000; ++bump) {
        QString path = QDir(folder).filePath(archiveName(when, bump));
        int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0640);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        ::close(fd);
        if (::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(path);
            return {};
        }
        part.setAutoRemove(false);
        return path;
    }
    return {};
}

} // namespace orl::fc
