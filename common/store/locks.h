#pragma once
// Record locks and the presence lock: open-file-description byte-range locks on files in DATA1.
// They belong to the open file, so they vanish with a crashed station, and two lock files opened by
// one process conflict with each other just as two stations do.

#include <QString>
#include <chrono>
#include <set>

namespace orl {

class LockFile {
public:
    explicit LockFile(const QString& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool tryLock(qint64 offset, bool exclusive);
    void unlock(qint64 offset);
    // True when another open file holds a lock that conflicts with an exclusive lock on `offset`.
    bool heldByOthers(qint64 offset);

private:
    int fd_ = -1;
};

// Locks on the rows of one table, held by one screen.
class RecordLocks {
public:
    RecordLocks(const QString& dataDir, const QString& table);
    // Retries every 100 ms for up to `wait`; false when another station still holds the row.
    bool lock(qint64 recno, std::chrono::milliseconds wait);
    void unlock(qint64 recno);
    void unlockAll();
    bool holds(qint64 recno) const { return held_.count(recno) > 0; }

private:
    LockFile file_;
    std::set<qint64> held_;
};

// The presence lock: every running station holds it shared for its whole run.
class Presence {
public:
    explicit Presence(const QString& dataDir);
    // True while another station of either program is running on the folder.
    bool othersRunning();

private:
    LockFile file_;
};

} // namespace orl
