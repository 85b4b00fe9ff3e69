#include "archive/restore.h"

#include "archive/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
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

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Writes what the system still holds of a file or a folder's entries to the disk.
bool syncPath(const QString& path) {
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool syncFolder(const QString& dir) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!syncPath(f.absoluteFilePath()))
            return false;
    return syncPath(dir);
}

quint64 inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(encoded(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

bool renamed(const QString& from, const QString& to) {
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// The two folders trade names in one step; false where the file system cannot.
bool exchanged(const QString& a, const QString& b) {
    return ::renameat2(AT_FDCWD, encoded(a).constData(), AT_FDCWD, encoded(b).constData(), RENAME_EXCHANGE) == 0;
}

// Removes a folder of files; `partway` runs once the first of them is gone.
void removeFolder(const QString& dir, const std::function<void()>& partway) {
    bool first = true;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(f.absoluteFilePath());
        if (std::exchange(first, false) && partway)
            partway();
    }
    QDir(dir).removeRecursively();
}

// The folders a restore leaves beside the data folder, by the restore's id.
struct Beside {
    QString restore, ready, before;
    quint64 readyInode = 0;
    std::vector<std::unique_ptr<LockFile>> held;
};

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
    std::unique_ptr<LockFile> hold;
    try {
        hold = Presence::holdFolder(dir);
    } catch (const StoreError&) {
    }
    if (!hold)
        return refuse(dir, bad, QStringLiteral("cannot hold %1").arg(dir));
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
        qint64 unflushed = 0;
        while ((n = zip_fread(in, buf, sizeof buf)) > 0) {
            written = out.write(buf, n) == n && written;
            report(n, name);
            // On disk as it goes: the swap must have the whole folder on disk before it, and a file of
            // gigabytes flushed at once holds it up for seconds without a word.
            if ((unflushed += n) >= (qint64(64) << 20)) {
                written = out.flush() && ::fdatasync(out.handle()) == 0 && written;
                unflushed = 0;
            }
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
    return {dir, {}, {}, std::move(hold)};
}

QString swapIn(Database& db, Presence& presence, const QString& dataDir, Staged& staged, const SwapOptions& options) {
    const auto at = [&](SwapStep step) {
        if (options.at)
            options.at(step);
    };
    try {
        if (!staged.hold)
            staged.hold = Presence::holdFolder(staged.dir);
    } catch (const StoreError&) {
    }
    if (!staged.hold)
        return QStringLiteral("the unpacked folder is in use");
    const QDir root = QFileInfo(dataDir).absoluteDir();
    const QString from = QDir(dataDir).absolutePath();
    const QString id = QFileInfo(staged.dir).fileName().section(QLatin1Char('.'), 3, 3);

    // On disk under its ready name first, so that a power cut finds either the old folder or the whole new one.
    if (!syncFolder(staged.dir))
        return QStringLiteral("the unpacked files cannot be written to disk");
    const QString ready = root.filePath(QStringLiteral(".DATA1.ready.%1.%2").arg(id).arg(inodeOf(staged.dir)));
    if (!renamed(staged.dir, ready))
        return QStringLiteral("the unpacked folder cannot be renamed");
    staged.dir = ready;
    syncPath(root.path());
    at(SwapStep::Flushed);

    const QString aside = root.filePath(QStringLiteral(".DATA1.before-restore.") + id);
    QString old = aside; // where the old data folder is once swapped
    bool swapped = false;
    try {
        db.replaceFile([&] {
            if (!options.twoRenames && exchanged(from, ready)) {
                syncPath(root.path());
                at(SwapStep::Swapping);
                // The ready name holds the old data now; the data folder's inode tells so until it is renamed.
                if (!renamed(ready, aside))
                    old = ready;
            } else {
                if (!renamed(from, old))
                    throw StoreError(QStringLiteral("errmsg.restore_failed"),
                                     QStringLiteral("the data folder cannot be moved"));
                at(SwapStep::Swapping);
                if (!renamed(ready, from)) {
                    renamed(old, from);
                    throw StoreError(QStringLiteral("errmsg.restore_failed"),
                                     QStringLiteral("the unpacked folder cannot be moved"));
                }
            }
            syncPath(root.path());
            swapped = true;
        });
    } catch (const StoreError& e) {
        if (swapped) {
            // The restored file would not open: the old folder goes back, and the restored one is discarded.
            try {
                db.replaceFile([&] {
                    if (!exchanged(from, old)) {
                        renamed(from, ready);
                        renamed(old, from);
                        staged.dir = ready;
                    } else {
                        staged.dir = old;
                    }
                    syncPath(root.path());
                });
            } catch (const StoreError&) {
            }
        }
        return e.detail();
    }
    at(SwapStep::Swapped);
    presence.handOver(std::move(staged.hold));
    if (options.oldFolder)
        *options.oldFolder = old;
    else
        removeFolder(old, [&] { at(SwapStep::Removing); });
    return {};
}

qint64 sizeOfOld(const QString& dir) {
    qint64 size = 0;
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        size += f.size();
    return size;
}

void removeOld(const QString& dir, const std::function<void(qint64)>& removed) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        removeInSlices(f.absoluteFilePath(), removed);
    QDir(dir).removeRecursively();
}

Recovered recoverRestore(const QString& dataDir, bool folderHeld) {
    const QDir root = QFileInfo(dataDir).absoluteDir();
    const QStringList left =
        root.entryList({QStringLiteral(".DATA1.*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (left.isEmpty())
        return Recovered::Nothing;
    // Only while no station runs: a restore under way holds the data folder alone, and each folder it works on.
    std::unique_ptr<LockFile> own;
    if (!folderHeld && QFileInfo(dataDir).isDir()) {
        try {
            own = Presence::holdFolder(dataDir);
        } catch (const StoreError&) {
        }
        if (!own)
            return Recovered::Nothing;
    }
    std::map<QString, Beside> restores;
    for (const QString& name : left) {
        const QStringList part = name.split(QLatin1Char('.'));
        const QString kind = part.size() >= 4 ? part[2] : QString();
        const bool ready = kind == QLatin1String("ready") && part.size() == 5;
        if (kind != QLatin1String("restore") && kind != QLatin1String("before-restore") && !ready)
            continue; // no folder of a restore
        const QString path = root.filePath(name);
        std::unique_ptr<LockFile> hold;
        try {
            hold = Presence::holdFolder(path);
        } catch (const StoreError&) {
        }
        if (!hold)
            continue; // another process works on it
        Beside& b = restores[part[3]];
        if (ready) {
            b.ready = path;
            b.readyInode = part[4].toULongLong();
        } else if (kind == QLatin1String("restore")) {
            b.restore = path;
        } else {
            b.before = path;
        }
        b.held.push_back(std::move(hold));
    }
    Recovered said = Recovered::Nothing;
    const auto tell = [&](Recovered r) {
        if (said != Recovered::Finished)
            said = r;
    };
    for (auto& [id, b] : restores) {
        if (!QFileInfo(dataDir).isDir()) {
            // Stopped between two renames: the new folder was whole before the old one moved.
            if (!b.ready.isEmpty() && !b.before.isEmpty() && renamed(b.ready, dataDir)) {
                b.ready.clear();
                tell(Recovered::Finished);
            } else if (!b.before.isEmpty() && renamed(b.before, dataDir)) {
                b.before.clear();
                tell(Recovered::Undone);
            }
            syncPath(root.path());
        } else if (!b.ready.isEmpty()) {
            tell(inodeOf(dataDir) == b.readyInode ? Recovered::Finished : Recovered::Undone);
        } else if (!b.before.isEmpty()) {
            tell(Recovered::Finished);
        } else if (!b.restore.isEmpty()) {
            tell(Recovered::Undone);
        }
        for (const QString& dir : {b.restore, b.ready, b.before})
            if (!dir.isEmpty())
                QDir(dir).removeRecursively();
    }
    return said;
}

QString recoveredMessage(Recovered r) {
    switch (r) {
    case Recovered::Finished:
        return QStringLiteral("msg.restore_finished_at_start");
    case Recovered::Undone:
        return QStringLiteral("msg.restore_undone_at_start");
    case Recovered::Nothing:
        break;
    }
    return {};
}

} // namespace orl::archive
