/*
 * Uses single bytes of files as tokens: byte n of a table's .lck file stands for the row with
 * recno n, byte 0 of userfile.lck for a running station. LockFile wraps the system calls,
 * RecordLocks remembers which rows it holds, and Presence switches one hold between shared and
 * exclusive. The locked bytes need not exist, so nothing is written to the files.
 */
#include "store/locks.h"

#include "store/errors.h"

#include <QDir>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace orl {

LockFile::LockFile(const QString& path) {
    // Shared locks need read access and exclusive ones write access. O_CLOEXEC keeps a started
    // program from inheriting the descriptor, which would keep the locks alive after this one is
    // closed.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
    if (fd_ < 0)
        throw StoreError(QStringLiteral("errmsg.record_in_use"),
                         QStringLiteral("cannot open the lock file %1").arg(path));
}

LockFile::~LockFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

static struct flock region(short type, qint64 offset) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    return fl;
}

bool LockFile::tryLock(qint64 offset, bool exclusive) {
    auto fl = region(exclusive ? F_WRLCK : F_RDLCK, offset);
    return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

void LockFile::unlock(qint64 offset) {
    auto fl = region(F_UNLCK, offset);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
}

bool LockFile::heldByOthers(qint64 offset, bool unknown) {
    // Asks for an exclusive lock so that shared holds count too; locks taken through this same
    // open file do not.
    auto fl = region(F_WRLCK, offset);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0)
        return unknown;
    return fl.l_type != F_UNLCK;
}

RecordLocks::RecordLocks(const QString& dataDir, const QString& table)
    : file_(QDir(dataDir).filePath(table + QStringLiteral(".lck"))) {}

bool RecordLocks::lock(qint64 recno, std::chrono::milliseconds wait) {
    // Holds are not counted: after two calls for one row, a single unlock() frees it.
    if (held_.count(recno))
        return true;
    auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (file_.tryLock(recno, true)) {
            held_.insert(recno);
            return true;
        }
        // Tested after the try, so a wait of zero still tries once; 250 ms tries at about 0, 100,
        // 200 and 300 ms.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void RecordLocks::unlock(qint64 recno) {
    if (held_.erase(recno))
        file_.unlock(recno);
}

void RecordLocks::unlockAll() {
    for (qint64 r : held_)
        file_.unlock(r);
    held_.clear();
}

static QString presencePath(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("userfile.lck"));
}

Presence::Presence(const QString& dataDir)
    : file_(std::make_unique<LockFile>(presencePath(dataDir))) {
    if (!file_->tryLock(0, false))
        throw StoreError(QStringLiteral("errmsg.record_in_use"),
                         QStringLiteral("the data folder is being restored or rebuilt by another station"));
}

bool Presence::othersRunning() {
    return file_->heldByOthers(0);
}

bool Presence::takeExclusive() {
    // One open file description converts its own lock, so only other stations' holds stand in the way.
    if (!file_->tryLock(0, true))
        return false;
    exclusive_ = true;
    return true;
}

void Presence::endExclusive() {
    if (exclusive_)
        file_->tryLock(0, false);
    exclusive_ = false;
}

std::unique_ptr<LockFile> Presence::holdFolder(const QString& dataDir) {
    auto f = std::make_unique<LockFile>(presencePath(dataDir));
    if (!f->tryLock(0, true))
        return nullptr;
    return f;
}

void Presence::handOver(std::unique_ptr<LockFile> held) {
    // Replacing the old LockFile closes it and so drops the old folder's hold. The new one is
    // already exclusive, so other stations stay out until endExclusive().
    file_ = std::move(held);
    exclusive_ = true;
}

} // namespace orl
