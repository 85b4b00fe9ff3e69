#include "archive/backup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace orl::archive {
namespace {

const QString Prefix = QStringLiteral("DATA1/");

QString pack(const QString& target, const std::vector<FolderFile>& files) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return QStringLiteral("cannot write %1").arg(target);
    for (const FolderFile& f : files) {
        zip_source_t* src = zip_source_file(z, QFile::encodeName(f.path).constData(), 0, -1);
        if (!src ||
            zip_file_add(z, (Prefix + f.name).toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            QString why = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            return QStringLiteral("%1: %2").arg(f.name, why);
        }
    }
    if (zip_close(z) != 0) {
        QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return why;
    }
    return {};
}

} // namespace

QString archiveName(const QDateTime& t, int bump) {
    const QString date = t.date().toString(QStringLiteral("yyyyMMdd")).right(6);
    const qint64 time = t.time().hour() * 10000 + t.time().minute() * 100 + t.time().second() + qint64(bump);
    return QStringLiteral("DATA1_") + date + QLatin1Char('_') +
           QString::number(time).rightJustified(6, QLatin1Char('0')).right(6) + QStringLiteral(".zip");
}

QString verifyBackup(const QString& path, const std::vector<FolderFile>& files) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z)
        return QStringLiteral("the archive cannot be read back");
    QString failure;
    QTemporaryDir check;
    for (const FolderFile& f : files) {
        zip_stat_t st;
        const QByteArray entry = (Prefix + f.name).toUtf8();
        if (zip_stat(z, entry.constData(), 0, &st) != 0) {
            failure = QStringLiteral("%1 is missing from the archive").arg(f.name);
            break;
        }
        if (!(st.valid & ZIP_STAT_SIZE) || qint64(st.size) != QFileInfo(f.path).size()) {
            failure = QStringLiteral("%1 is incomplete in the archive").arg(f.name);
            break;
        }
        if (f.name != QLatin1String("KAV10.db"))
            continue;
        // The database is read back whole and checked as SQLite checks a file.
        zip_file_t* in = zip_fopen(z, entry.constData(), 0);
        QFile out(check.filePath(QStringLiteral("KAV10.db")));
        if (!in || !out.open(QIODevice::WriteOnly)) {
            if (in)
                zip_fclose(in);
            failure = QStringLiteral("the database cannot be read back");
            break;
        }
        char buf[65536];
        zip_int64_t n;
        qint64 total = 0;
        while ((n = zip_fread(in, buf, sizeof buf)) > 0) {
            out.write(buf, n);
            total += n;
        }
        zip_fclose(in);
        out.close();
        if (n < 0 || total != qint64(st.size)) {
            failure = QStringLiteral("the database cannot be read back");
            break;
        }
        const QString why = Database::checkFile(out.fileName());
        if (!why.isEmpty()) {
            failure = QStringLiteral("the database in the archive: ") + why;
            break;
        }
    }
    zip_discard(z);
    return failure;
}

Backup writeBackup(Database& db, const QString& dataDir, const QString& folder,
                   const std::function<QString(int)>& nameFor, bool raise) {
    QTemporaryDir staging;
    if (!staging.isValid())
        return {{}, QStringLiteral("no temporary folder")};
    std::vector<FolderFile> files;
    try {
        files = snapshotFolder(db, dataDir, staging.path());
    } catch (const StoreError& e) {
        return {{}, e.detail()};
    }
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".DATA1_XXXXXX.part")));
    if (!part.open())
        return {{}, QStringLiteral("cannot write into %1").arg(folder)};
    part.close();
    if (QString why = pack(part.fileName(), files); !why.isEmpty())
        return {{}, why};
    if (QString why = verifyBackup(part.fileName(), files); !why.isEmpty())
        return {{}, why};
    for (int bump = 0; bump < 1000000; ++bump) {
        const QString path = QDir(folder).filePath(nameFor(bump));
        int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0640);
        if (fd < 0) {
            if (errno == EEXIST && raise)
                continue;
            return {{}, QStringLiteral("cannot create %1").arg(path)};
        }
        ::close(fd);
        if (::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
            QFile::remove(path);
            return {{}, QStringLiteral("cannot create %1").arg(path)};
        }
        part.setAutoRemove(false);
        return {path, {}};
    }
    return {{}, QStringLiteral("no free archive name")};
}

} // namespace orl::archive
