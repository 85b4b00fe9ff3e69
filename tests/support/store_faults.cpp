/*
 * Makes the store fail on purpose: from outside, through a second process or overwritten bytes,
 * and from inside, through temporary triggers on the connection under test. The triggers count row
 * writes in a one-row temp table and refuse the chosen one, and failEachWrite moves that point
 * forward run by run. Text dumps taken before and after show whether a failed run left rows
 * behind; they list only the main schema, so the triggers' own table stays out.
 */
#include "support/store_faults.h"

#include "store/database.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orl::test {

// A forked child takes the lock. One pipe brings back its answer, the other tells it when to end.
// The constructor waits for the answer, so held() is settled once it returns.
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
        // No byte is sent here: the read ends when the parent closes its end of the pipe.
        char c;
        (void)!::read(release[0], &c, 1); // until the test lets go
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    // Stays '0' if the child ends without answering: the parent has closed its own write end, so
    // the read then meets end of file.
    char ok = '0';
    (void)!::read(ready[0], &ok, 1);
    ::close(ready[0]);
    held_ = ok == '1';
}

// Closing comes first, because the child waits for it and waitpid would otherwise never return.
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
    // 0 means no such table, and page 1 holds the file header and the schema, so neither is
    // overwritten.
    if (root < 2)
        return;
    QFile f(dbPath);
    if (!f.open(QIODevice::ReadWrite))
        return;
    // Pages count from 1: root 5 with pages of 4096 bytes starts at byte 16384.
    f.seek(qint64(root - 1) * pageSize);
    f.write(QByteArray(pageSize, '\xa5'));
    // The file change counter: other connections drop the pages they keep.
    f.seek(24);
    QByteArray counter = f.read(4);
    counter[3] = char(counter[3] + 1);
    f.seek(24);
    f.write(counter);
}

WriteFault::WriteFault(Database& db)
    : db_(db) {
    db_.exec(QStringLiteral("CREATE TEMP TABLE write_fault (n INTEGER, at INTEGER)"));
    db_.exec(QStringLiteral("INSERT INTO temp.write_fault VALUES (0, 0)"));
    QStringList tables;
    for (const Record& r : db_.query(QStringLiteral(
             "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")))
        tables << r.text(QStringLiteral("name"));
    for (const QString& t : tables)
        for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
            const QString name = QStringLiteral("write_fault_%1_%2").arg(t, QLatin1String(op));
            // Fires for each row before it is written. ABORT undoes the whole statement, its
            // counting included, so a retry meets the fault again. SQLite allows no schema name on
            // the UPDATE inside a trigger.
            db_.exec(QStringLiteral("CREATE TEMP TRIGGER \"%1\" BEFORE %2 ON main.\"%3\" BEGIN "
                                    "UPDATE write_fault SET n = n + 1; "
                                    "SELECT RAISE(ABORT, 'disk full') FROM write_fault WHERE n = at; END")
                         .arg(name, QLatin1String(op), t));
            triggers_ << name;
        }
}

WriteFault::~WriteFault() {
    for (const QString& t : triggers_)
        db_.exec(QStringLiteral("DROP TRIGGER temp.\"%1\"").arg(t));
    db_.exec(QStringLiteral("DROP TABLE temp.write_fault"));
}

// After failAt(3) two rows pass and the third is refused. 0 never matches, since n is at least 1
// when compared. Call it outside a transaction: a rollback would bring back the old values.
void WriteFault::failAt(int n) {
    db_.exec(QStringLiteral("UPDATE temp.write_fault SET n = 0, at = ?"), {n});
}

// The count lives in the database, so a rollback takes it back together with the rows.
int WriteFault::written() {
    return db_.scalar(QStringLiteral("SELECT n FROM temp.write_fault")).toInt();
}

QString contents(Database& db) {
    QString out;
    sqlite3* h = db.raw().getHandle();
    QStringList tables;
    for (const Record& r : db.query(QStringLiteral(
             "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")))
        tables << r.text(QStringLiteral("name"));
    for (const QString& t : tables) {
        out += QStringLiteral("[%1]\n").arg(t);
        sqlite3_stmt* q = nullptr;
        const QByteArray sql = QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(t).toUtf8();
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &q, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(q) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q); ++c) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
                out += (v ? QString::fromUtf8(v) : QStringLiteral("NULL")) + QLatin1Char('|');
            }
            out += QLatin1Char('\n');
        }
        sqlite3_finalize(q);
    }
    return out;
}

namespace {

// The first line where two contents differ, with its table.
QString firstDifference(const QString& before, const QString& after) {
    const QStringList a = before.split(QLatin1Char('\n')), b = after.split(QLatin1Char('\n'));
    QString table;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        // The shorter text is padded with empty lines, so rows added at the end show up as a
        // difference too.
        const QString x = i < a.size() ? a[i] : QString(), y = i < b.size() ? b[i] : QString();
        if (x != y)
            return QStringLiteral("%1 before: %2 after: %3").arg(table, x, y);
        if (x.startsWith(QLatin1Char('[')))
            table = x;
    }
    return {};
}

} // namespace

int failEachWrite(Database& db, const std::function<bool()>& work, const std::function<void()>& unchanged) {
    const QString before = contents(db);
    WriteFault fault(db);
    for (int n = 1; n < 500; ++n) {
        fault.failAt(n);
        if (work()) {
            // Success at n = 1 means that the work wrote nothing or ignored the refusal.
            EXPECT_GT(n, 1) << "the work got through a failing first write";
            // Work of four writes fails for n = 1 to 4, gets through at 5 and returns 4.
            return fault.written();
        }
        const QString after = contents(db);
        if (after != before) {
            ADD_FAILURE() << "write " << n << " failed, and the file kept rows of the work: "
                          << firstDifference(before, after).toStdString();
            return 0;
        }
        Transaction tx(db);
        tx.commit();
        if (unchanged)
            unchanged();
    }
    ADD_FAILURE() << "the work never got through";
    return 0;
}

} // namespace orl::test
