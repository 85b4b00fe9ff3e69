#include "archive/restore.h"

#include "archive/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <cstdio>
#include <zip.h>

namespace orl::archive {
namespace {

const QString DatabaseName = QStringLiteral("KAV10.db");

// The data folder's file an entry names: "KAV10.db" or "DATA1/KAV10.db" give "KAV10.db"; "DATA1/"
// alone is the folder itself (""); anything with another folder, "..", a drive or a leading "/" is
// refused (null).
QString plainName(const QString& entry) {
    QString n = entry;
    if (n.startsWith(QLatin1String("DATA1/")))
        n = n.mid(6);
    if (n.isEmpty())
        return QStringLiteral("");
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char(':')) ||
        n == QLatin1String(".") || n == QLatin1String("..") || n.contains(QChar(0)))
        return {};
    return n;
}

QString besideDataDir(const QString& dataDir, const QString& what) {
    QDir parent = QFileInfo(dataDir).absoluteDir();
    return parent.filePath(
        QStringLiteral(".DATA1.%1.%2").arg(what, QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

Staged refuse(const QString& dir, const QString& key, const QString& detail) {
    if (!dir.isEmpty())
        discard(dir);
    return {{}, key, detail};
}

} // namespace

void discard(const QString& stagedDir) {
    if (!stagedDir.isEmpty())
        QDir(stagedDir).removeRecursively();
}

Staged stageRestore(const QString& archivePath, const QString& dataDir, const Progress& progress) {
    const QString bad = QStringLiteral("errmsg.restore_bad_archive");
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z)
        return refuse({}, bad, QStringLiteral("not a zip archive"));
    struct Closer {
        zip_t* z;
        ~Closer() { zip_discard(z); }
    } closer{z};

    // Every entry is looked at before anything is written.
    const zip_int64_t count = zip_get_num_entries(z, 0);
    std::vector<std::pair<zip_uint64_t, QString>> take;
    QSet<QString> names;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char* raw = zip_get_name(z, i, ZIP_FL_ENC_GUESS);
        if (!raw)
            return refuse({}, bad, QStringLiteral("an entry without a name"));
        const QString entry = QString::fromUtf8(raw);
        const QString name = plainName(entry);
        if (name.isNull())
            return refuse({}, QStringLiteral("errmsg.restore_bad_entry"), entry);
        if (name.isEmpty())
            continue;
        if (name.startsWith(DatabaseName) && name != DatabaseName)
            continue; // a journal beside the copy: the copy is whole without it
        if (name.endsWith(QLatin1String(".lck")))
            continue; // locks belong to running stations
        if (names.contains(name))
            return refuse({}, bad, QStringLiteral("%1 twice").arg(name));
        names.insert(name);
        take.emplace_back(i, name);
    }
    if (!names.contains(DatabaseName))
        return refuse({}, QStringLiteral("errmsg.restore_no_database"), archivePath);

    // What the unpacking and the check of the database have to handle, for the progress.
    qint64 total = 0, done = 0, databaseSize = 0;
    for (const auto& [index, name] : take) {
        zip_stat_t st;
        if (zip_stat_index(z, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            total += qint64(st.size);
            if (name == DatabaseName)
                databaseSize = qint64(st.size);
        }
    }
    total += databaseSize;
    auto report = [&](qint64 n, const QString& name) {
        done += n;
        if (progress)
            progress(std::min(done, total), total, name);
    };

    const QString dir = besideDataDir(dataDir, QStringLiteral("restore"));
    if (!QDir().mkpath(dir))
        return refuse({}, bad, QStringLiteral("cannot make %1").arg(dir));
    for (const auto& [index, name] : take) {
        zip_file_t* in = zip_fopen_index(z, index, 0);
        QFile out(QDir(dir).filePath(name));
        if (!in || !out.open(QIODevice::WriteOnly)) {
            if (in)
                zip_fclose(in);
            return refuse(dir, bad, QStringLiteral("%1 cannot be unpacked").arg(name));
        }
        char buf[65536];
        zip_int64_t n;
        bool written = true;
        while ((n = zip_fread(in, buf, sizeof buf)) > 0) {
            written = out.write(buf, n) == n && written;
            report(n, name);
        }
        zip_fclose(in);
        written = out.flush() && written;
        out.close();
        if (n < 0 || !written)
            return refuse(dir, bad, QStringLiteral("%1 cannot be unpacked").arg(name));
    }
    const qint64 unpacked = done;
    const auto checked = [&](double part) {
        done = unpacked;
        report(qint64(part * double(databaseSize)), DatabaseName);
    };
    if (QString why = Database::checkFile(QDir(dir).filePath(DatabaseName), checked); !why.isEmpty())
        return refuse(dir, bad, why);
    checked(1);

    // Files of the data folder that the archive does not hold stay as they are.
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (names.contains(f.fileName()) || isDatabaseOrLock(f.fileName()))
            continue;
        if (!QFile::copy(f.absoluteFilePath(), QDir(dir).filePath(f.fileName())))
            return refuse(dir, bad, QStringLiteral("%1 cannot be kept").arg(f.fileName()));
    }
    return {dir, {}, {}};
}

QString swapIn(Database& db, Presence& presence, const QString& dataDir, const QString& stagedDir) {
    auto held = Presence::holdFolder(stagedDir);
    if (!held)
        return QStringLiteral("the unpacked folder is in use");
    const QString old = besideDataDir(dataDir, QStringLiteral("before-restore"));
    const QByteArray from = QFile::encodeName(QDir(dataDir).absolutePath());
    const QByteArray aside = QFile::encodeName(old);
    const QByteArray staged = QFile::encodeName(stagedDir);
    bool swapped = false;
    try {
        db.replaceFile([&] {
            if (std::rename(from.constData(), aside.constData()) != 0)
                throw StoreError(QStringLiteral("errmsg.restore_failed"),
                                 QStringLiteral("the data folder cannot be moved"));
            if (std::rename(staged.constData(), from.constData()) != 0) {
                std::rename(aside.constData(), from.constData());
                throw StoreError(QStringLiteral("errmsg.restore_failed"),
                                 QStringLiteral("the unpacked folder cannot be moved"));
            }
            swapped = true;
        });
    } catch (const StoreError& e) {
        if (swapped) {
            // The restored file would not open: the old folder goes back.
            try {
                db.replaceFile([&] {
                    std::rename(from.constData(), staged.constData());
                    std::rename(aside.constData(), from.constData());
                });
            } catch (const StoreError&) {
            }
        }
        return e.detail();
    }
    presence.handOver(std::move(held));
    QDir(old).removeRecursively();
    return {};
}

} // namespace orl::archive
