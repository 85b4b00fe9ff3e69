#pragma once
// Store faults as other stations and failing disks cause them: a second process holding the whole
// database, and a table whose pages are damaged.

#include <QString>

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

} // namespace orl::test
