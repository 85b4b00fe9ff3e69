#include "support/store_faults.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orl::test {

ExclusiveHolder::ExclusiveHolder(const QString& dbPath) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
        return;
    const QByteArray path = dbPath.toUtf8();
    pid_ = fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        sqlite3* db = nullptr;
        char ok = sqlite3_open(path.constData(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK
                      ? '1'
                      : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1); // until the test lets go
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = '0';
    (void)!::read(ready[0], &ok, 1);
    ::close(ready[0]);
    held_ = ok == '1';
}

ExclusiveHolder::~ExclusiveHolder() {
    if (release_ >= 0)
        ::close(release_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

void damageTable(const QString& dbPath, const QString& table) {
    sqlite3* db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &q, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(q, 1, name.constData(), -1, SQLITE_TRANSIENT);
    const int root = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
    sqlite3_finalize(q);
    int pageSize = 4096;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr);
    if (sqlite3_step(q) == SQLITE_ROW)
        pageSize = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (root < 2)
        return;
    QFile f(dbPath);
    if (!f.open(QIODevice::ReadWrite))
        return;
    f.seek(qint64(root - 1) * pageSize);
    f.write(QByteArray(pageSize, '\xa5'));
    // The file change counter: other connections drop the pages they keep.
    f.seek(24);
    QByteArray counter = f.read(4);
    counter[3] = char(counter[3] + 1);
    f.seek(24);
    f.write(counter);
}

} // namespace orl::test
