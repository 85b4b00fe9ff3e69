#pragma once
// Record locks and the presence lock: open-file-description byte-range locks on files in DATA1.
// They belong to the open file, so they vanish with a crashed station, and two lock files opened by
// one process conflict with each other just as two stations do.

#include <QString>
#include <chrono>
#include <memory>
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
    // True when another open file holds a lock that conflicts with an exclusive lock on `offset`;
    // `unknown` when the lock cannot be asked about.
    bool heldByOthers(qint64 offset, bool unknown = true);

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

// The presence lock: every running station holds it shared for its whole run. A maintenance run
// (rebuild, re-post, purge, table update, backup, restore) turns this station's hold into an exclusive
// one for as long as it works: it succeeds only while no other station runs, and a station started
// meanwhile is refused at start-up.
class Presence {
public:
    explicit Presence(const QString& dataDir);
    // True while another station of either program is running on the folder.
    bool othersRunning();

    // Turns the shared hold into an exclusive one in place, so that this station's own presence does
    // not count; false, with the shared hold kept, while another station runs.
    bool takeExclusive();
    // Back to a shared hold.
    void endExclusive();
    bool exclusive() const { return exclusive_; }

    // Holds the presence lock file of a folder that is about to become the data folder (a restore)
    // exclusively; false when something else holds it.
    static std::unique_ptr<LockFile> holdFolder(const QString& dataDir);
    // The data folder was replaced: the hold moves to its lock file, taken by holdFolder.
    void handOver(std::unique_ptr<LockFile> held);

private:
    std::unique_ptr<LockFile> file_;
    bool exclusive_ = false;
};

} // namespace orl
