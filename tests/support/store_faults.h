#pragma once
// Store faults as other stations and failing disks cause them: a second process holding the whole
// database, and a table whose pages are damaged.

#include <QString>
#include <QStringList>
#include <functional>

namespace orl {
class Database;
}

namespace orl::test {

// Another process holding `BEGIN EXCLUSIVE` on the database file until destroyed: no station can
// read or write meanwhile.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const QString& dbPath);
    ~ExclusiveHolder();
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
    bool held() const { return held_; }

private:
    int pid_ = -1, release_ = -1;
    bool held_ = false;
};

// Overwrites the first page of `table` with noise and marks the file changed, so that every
// connection reads the damage at its next statement on that table.
void damageTable(const QString& dbPath, const QString& table);

// A full disk at a chosen write: the n-th row this connection writes from `failAt` on (an insert, update or
// delete in any table of the file) fails, and the statement with it. Until then it counts the rows written,
// so a run without a fault tells how many writes a piece of work makes, and a run for each n in turn shows
// whether the work is one unit: whatever write fails, nothing of it may stay.
class WriteFault {
public:
    explicit WriteFault(Database& db);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
    // 0: no write fails.
    void failAt(int n);
    // The rows written since `failAt`, as far as their work was committed.
    int written();

private:
    Database& db_;
    QStringList triggers_;
};

// Every row of every table of the file as text, to compare the file before and after a piece of work.
QString contents(Database& db);

// Runs `work` with its first write failing, then its second, and so on until a run gets through (`work`
// says whether the program reported the work done). Every run that failed must have left the file as it
// was. After each, an empty unit of work commits, so that whatever the failed one left to follow its commit
// would run now, and `unchanged` checks what the program holds in memory. Returns the writes of the run
// that got through.
int failEachWrite(Database& db, const std::function<bool()>& work, const std::function<void()>& unchanged = {});

} // namespace orl::test
