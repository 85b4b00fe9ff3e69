#include "archive/backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace orl::archive {
namespace {

const QString Prefix = QStringLiteral("DATA1/");

// Counts what the copy, the packing, the reading back and the check of the copy (which runs beside
// them) have handled, for the progress of the whole job. The whole is reported once the archive has
// its name and nothing is left to do, not when the last byte is counted.
struct Tally {
    explicit Tally(const Progress& r)
        : report(r) {}
    const Progress& report;
    qint64 done = 0, total = 0;
    QString file; // the file in hand; the check of the copy names none
    std::mutex m;
    void add(qint64 n, const QString& name) {
        std::lock_guard<std::mutex> lock(m);
        done += n;
        if (!name.isEmpty())
            file = name;
        if (report)
            report(std::min(done, total - 1), total, file);
    }
    void finish() {
        std::lock_guard<std::mutex> lock(m);
        done = total;
        if (report)
            report(total, total, file);
    }
};

// A file of the folder as the packer reads it, counting the bytes it hands over.
struct Reader {
    QFile file;
    QString name;
    qint64 size = 0;
    QDateTime modified;
    Tally* tally = nullptr;
    zip_error_t error{};
};

zip_int64_t readFile(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* r = static_cast<Reader*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!r->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&r->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = r->file.read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, 1 << 30)));
        if (n < 0) {
            zip_error_set(&r->error, ZIP_ER_READ, 0);
            return -1;
        }
        r->tally->add(n, r->name);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        r->file.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(r->size);
        st->mtime = time_t(r->modified.toSecsSinceEpoch());
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&r->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&r->error);
        delete r;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&r->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString pack(const QString& target, const std::vector<FolderFile>& files, Tally& tally) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return QStringLiteral("cannot write %1").arg(target);
    for (const FolderFile& f : files) {
        auto* r = new Reader;
        r->file.setFileName(f.path);
        r->name = f.name;
        const QFileInfo info(f.path);
        r->size = info.size();
        r->modified = info.lastModified();
        r->tally = &tally;
        zip_error_init(&r->error);
        zip_source_t* src = zip_source_function(z, readFile, r);
        if (!src) {
            zip_error_fini(&r->error);
            delete r;
        }
        const zip_int64_t index =
            src ? zip_file_add(z, (Prefix + f.name).toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                : -1;
        // Deflate at the level zip tools use by default: the file is a tenth of the folder's size either
        // way, and the higher levels cost several times the time for a few per cent.
        if (index < 0 || zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0) {
            if (src && index < 0)
                zip_source_free(src);
            QString why = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            return QStringLiteral("%1: %2").arg(f.name, why);
        }
    }
    // libzip packs into a file of its own and renames it to the target at the end. Renamed over a file,
    // even an empty one, it would have the file system write the whole archive out within the rename:
    // seconds at the end of a large backup in which nothing moves. The empty file only claimed the name.
    QFile::remove(target);
    if (zip_close(z) != 0) {
        QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return why;
    }
    return {};
}

// Has the system begin writing what it holds of the file to the disk, without waiting for it.
void writeOut(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
    }
}

std::vector<qint64> sizesOf(const std::vector<FolderFile>& files) {
    std::vector<qint64> sizes;
    sizes.reserve(files.size());
    for (const FolderFile& f : files)
        sizes.push_back(QFileInfo(f.path).size());
    return sizes;
}

// Every entry read back whole, at the size its file had when it was packed: libzip checks what it
// inflates against the checksum packed with it.
QString readBack(const QString& path, const std::vector<FolderFile>& files, const std::vector<qint64>& sizes,
                 Tally* tally) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z)
        return QStringLiteral("the archive cannot be read back");
    QString failure;
    std::vector<char> buf(1 << 20);
    for (size_t i = 0; i < files.size(); ++i) {
        const FolderFile& f = files[i];
        zip_stat_t st;
        const QByteArray entry = (Prefix + f.name).toUtf8();
        if (zip_stat(z, entry.constData(), 0, &st) != 0) {
            failure = QStringLiteral("%1 is missing from the archive").arg(f.name);
            break;
        }
        if (!(st.valid & ZIP_STAT_SIZE) || qint64(st.size) != sizes[i]) {
            failure = QStringLiteral("%1 is incomplete in the archive").arg(f.name);
            break;
        }
        zip_file_t* in = zip_fopen(z, entry.constData(), 0);
        if (!in) {
            failure = QStringLiteral("%1 cannot be read back").arg(f.name);
            break;
        }
        zip_int64_t n;
        qint64 total = 0;
        while ((n = zip_fread(in, buf.data(), buf.size())) > 0) {
            total += n;
            if (tally)
                tally->add(n, f.name);
        }
        zip_fclose(in);
        if (n < 0 || total != qint64(st.size)) {
            failure = QStringLiteral("%1 cannot be read back").arg(f.name);
            break;
        }
    }
    zip_discard(z);
    return failure;
}

} // namespace

QString archiveName(const QDateTime& t, int bump) {
    const QString date = t.date().toString(QStringLiteral("yyyyMMdd")).right(6);
    const qint64 time = t.time().hour() * 10000 + t.time().minute() * 100 + t.time().second() + qint64(bump);
    return QStringLiteral("DATA1_") + date + QLatin1Char('_') +
           QString::number(time).rightJustified(6, QLatin1Char('0')).right(6) + QStringLiteral(".zip");
}

QString verifyBackup(const QString& path, const std::vector<FolderFile>& files) {
    if (QString why = readBack(path, files, sizesOf(files), nullptr); !why.isEmpty())
        return why;
    for (const FolderFile& f : files)
        if (f.name == QLatin1String("KAV10.db"))
            if (QString why = Database::checkFile(f.path); !why.isEmpty())
                return QStringLiteral("the database in the archive: ") + why;
    return {};
}

Backup writeBackup(Database& db, const QString& dataDir, const QString& folder,
                   const std::function<QString(int)>& nameFor, bool raise, const Progress& progress) {
    QTemporaryDir staging;
    if (!staging.isValid())
        return {{}, QStringLiteral("no temporary folder")};
    // One count over the whole job: the database copied, then every file packed and read back while
    // the copy is checked.
    Tally tally(progress);
    tally.total = 4 * QFileInfo(db.path()).size();
    std::vector<FolderFile> files;
    try {
        files = snapshotFolder(db, dataDir, staging.path(), [&](qint64 done, qint64) {
            tally.done = done;
            tally.add(0, QStringLiteral("KAV10.db"));
        });
    } catch (const StoreError& e) {
        return {{}, e.detail()};
    }
    const std::vector<qint64> sizes = sizesOf(files);
    tally.total = 0;
    for (const qint64 size : sizes)
        tally.total += size;
    const qint64 copied = sizes.front();
    tally.done = copied;
    tally.total = 2 * copied + 2 * tally.total;
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".DATA1_XXXXXX.part")));
    if (!part.open())
        return {{}, QStringLiteral("cannot write into %1").arg(folder)};
    part.close();
    // The copy is checked as SQLite checks a file while it is packed and read back; what the archive
    // holds is read back against the checksums the packing took of these same bytes.
    // The copy's share of the count is its check and, a sixteenth of it, its removal.
    QString damaged;
    const qint64 checkShare = copied - copied / 16;
    std::thread check([&] {
        qint64 counted = 0;
        damaged = Database::checkFile(files.front().path, [&](double part) {
            const qint64 now = qint64(part * double(checkShare));
            tally.add(now - counted, {});
            counted = now;
        });
        tally.add(checkShare - counted, {});
    });
    QString failure = pack(part.fileName(), files, tally);
    // While the archive is read back: its writing out to the disk begins (which renaming it over its
    // name would do, all of it at once), and the copy goes once it is checked, since removing a file of
    // the database's size takes seconds too.
    std::thread after([&] {
        writeOut(part.fileName());
        check.join();
        qint64 counted = 0;
        removeInSlices(files.front().path, [&](qint64 bytes) {
            const qint64 now = std::min(counted + bytes / 16, copied - checkShare);
            tally.add(now - counted, {});
            counted = now;
        });
        tally.add(copied - checkShare - counted, {});
    });
    if (failure.isEmpty())
        failure = readBack(part.fileName(), files, sizes, &tally);
    after.join();
    if (!failure.isEmpty())
        return {{}, failure};
    if (!damaged.isEmpty())
        return {{}, QStringLiteral("the database in the archive: ") + damaged};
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
        tally.finish();
        return {path, {}};
    }
    return {{}, QStringLiteral("no free archive name")};
}

} // namespace orl::archive
