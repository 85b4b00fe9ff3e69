#include "store/datafolder.h"
#include "store/locks.h"
#include "store/sqlite_only.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace orl;

TEST(DataFolder, RefusesWhatCannotBeOpenedWithAReason) {
    QTemporaryDir dir;
    DataFolder missing = DataFolder::at(dir.path());
    try {
        missing.open();
        FAIL() << "opened a missing folder";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.detail().contains("DATA1"));
    }
    EXPECT_FALSE(QFile::exists(missing.databasePath())); // nothing half-made

    QDir(dir.path()).mkdir("DATA1");
    QFile junk(missing.databasePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, just some text that is long enough to be read");
    junk.close();
    EXPECT_THROW(missing.open(), StoreError);
}

TEST(DataFolder, RefusesAFileWrittenByANewerProgram) {
    test::TempShop shop;
    shop.db().exec(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion + 1));
    try {
        DataFolder::at(shop.root()).open();
        FAIL() << "opened a newer file";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.detail().contains("newer"));
    }
}

TEST(Transaction, AStationKilledInTheMiddleOfASaveLeavesNothingHalfWritten) {
    test::TempShop shop;
    QString path = shop.db().path();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        auto db = Database::open(path);
        Transaction tx(*db);
        for (int i = 0; i < 500; ++i)
            db->exec("INSERT INTO currency (code) VALUES (?)", {QString::number(i)});
        char c = 1;
        (void)!write(ready[1], &c, 1);
        pause(); // killed before commit
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto db = Database::open(path);
    EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM currency").toLongLong(), 0);
}

TEST(Transaction, NestedUnitsCommitOnceAndFailTogether) {
    test::TempShop shop;
    Database& db = shop.db();
    try {
        Transaction outer(db);
        db.exec("INSERT INTO currency (code) VALUES ('A')");
        {
            Transaction inner(db);
            db.exec("INSERT INTO currency (code) VALUES ('B')");
            inner.commit();
        }
        throw std::runtime_error("printer jammed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM currency").toLongLong(), 0);
}

TEST(Transaction, AnInnerUnitThatFailsSpoilsTheOuterOne) {
    test::TempShop shop;
    Database& db = shop.db();
    {
        Transaction outer(db);
        db.exec("INSERT INTO currency (code) VALUES ('A')");
        try {
            Transaction inner(db);
            db.exec("INSERT INTO currency (code) VALUES ('B')");
            throw std::runtime_error("refused");
        } catch (const std::runtime_error&) {
        }
        // The caller went on as if the inner part had not mattered: its commit is refused.
        EXPECT_THROW(outer.commit(), StoreError);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM currency").toLongLong(), 0);
}

// What waits for a commit belongs to its unit: a unit rolled back, a failed commit and a nested unit
// that failed take their steps with them, and a later unit that commits never runs them.
TEST(Transaction, TheStepsAfterTheCommitOfAFailedUnitNeverRunLater) {
    test::TempShop shop;
    Database& db = shop.db();
    QStringList ran;
    try {
        Transaction tx(db);
        db.exec("INSERT INTO currency (code) VALUES ('A')");
        db.afterCommit([&] { ran << "rolled back"; });
        throw std::runtime_error("printer jammed");
    } catch (const std::runtime_error&) {
    }
    {
        Transaction outer(db);
        try {
            Transaction inner(db);
            db.afterCommit([&] { ran << "inner failed"; });
            throw std::runtime_error("refused");
        } catch (const std::runtime_error&) {
        }
        EXPECT_THROW(outer.commit(), StoreError);
    }
    db.exec("CREATE TEMP TRIGGER full BEFORE INSERT ON currency BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(
        {
            Transaction tx(db);
            db.afterCommit([&] { ran << "write failed"; });
            db.exec("INSERT INTO currency (code) VALUES ('B')");
            tx.commit();
        },
        StoreError);
    db.exec("DROP TRIGGER full");
    Transaction later(db);
    db.afterCommit([&] { ran << "later"; });
    later.commit();
    EXPECT_EQ(ran, QStringList{"later"});
}

TEST(DataFolder, RefusesAFileAnotherProgramHoldsLocked) {
    test::TempShop shop;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    QString path = shop.db().path();
    pid_t child = fork();
    if (child == 0) {
        auto db = Database::open(path);
        db->raw().exec("BEGIN EXCLUSIVE");
        char c = 1;
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    try {
        DataFolder::at(shop.root()).open(std::chrono::milliseconds(200));
        ADD_FAILURE() << "opened a locked file";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.detail().contains("鎖定"));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(DataFolder::at(shop.root()).open(std::chrono::milliseconds(200)));
}

// The store itself refuses a second bill number, goods code, barcode or user code, whatever a screen
// forgets; blanks may repeat.
TEST(Schema, NumbersAndCodesAreUniqueInTheStoreAndBlanksMayRepeat) {
    test::TempShop shop;
    Database& db = shop.db();
    struct Case {
        const char *table, *column;
    } cases[] = {{"ar_invoice", "refno"}, {"goods", "code"}, {"goods", "barcode"}, {"pw", "user_code"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column);
        db.exec(insert, {"X1"});
        EXPECT_THROW(db.exec(insert, {"X1"}), StoreError);
        db.exec(insert, {"X2"});
        db.exec(insert, {""});
        EXPECT_NO_THROW(db.exec(insert, {""}));
    }
}

// A file of the previous version gets this version's indexes when it is opened: the unique ones where
// its rows already hold together, and no index on a bill's type alone.
TEST(Schema, AFileOfThePreviousVersionIsUpgradedOnOpening) {
    test::TempShop shop;
    {
        Database& db = shop.db();
        db.exec("DROP INDEX goods_code_u");
        db.exec("DROP INDEX ar_invoice_refno_u");
        db.exec("CREATE INDEX ar_invoice_type_i ON ar_invoice (type)");
        db.exec("DROP VIEW arctrl_view");
        db.exec("INSERT INTO goods (code) VALUES ('100001'), ('100001')"); // a pair the old screens let through
        db.exec("PRAGMA user_version = 7");
    }
    auto db = shop.otherStation();
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), Database::SchemaVersion);
    auto has = [&](const char* index) {
        return db->scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = ?", {index}).toInt() == 1;
    };
    EXPECT_FALSE(has("ar_invoice_type_i"));
    EXPECT_TRUE(has("ar_invoice_refno_u"));
    EXPECT_FALSE(has("goods_code_u")); // the file's pair is kept; the screens' check still refuses a third
    EXPECT_EQ(db->scalar("SELECT count(*) FROM goods WHERE code = '100001'").toInt(), 2);
    db->exec("INSERT INTO ar_invoice (refno, cust_code, rate_out) VALUES ('INV1', 'M0001', 1500000)");
    EXPECT_EQ(db->scalar("SELECT rate_out FROM arctrl_view WHERE code = 'M0001'").toLongLong(), 1500000);
    EXPECT_THROW(db->exec("INSERT INTO ar_invoice (refno) VALUES ('INV1')"), StoreError);
}

// A station that has waited long to write takes the write turn, and one that writes again and again
// lets it go first instead of taking the file back the moment it lets go; the turn is given back once
// the waiting station has begun. A turn left held by a stopped station holds no one up for long.
TEST(Transaction, AStationThatHasWaitedLongToWriteGoesBeforeOneThatWritesAgain) {
    test::TempShop shop;
    auto again = shop.otherStation(), waiting = shop.otherStation();
    LockFile watch(QDir(shop.root()).filePath("DATA1/writer.lck"));
    auto turnTaken = [&] {
        for (int i = 0; i < 2000 && !watch.heldByOthers(0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return watch.heldByOthers(0);
    };
    std::optional<Transaction> first(std::in_place, *again);
    std::atomic<bool> began{false};
    std::thread other([&] {
        Transaction tx(*waiting);
        began = true;
        waiting->exec("INSERT INTO department (code) VALUES ('W')");
        tx.commit();
    });
    EXPECT_TRUE(turnTaken());
    again->exec("INSERT INTO department (code) VALUES ('A1')");
    first->commit();
    first.reset();
    {
        Transaction second(*again); // at once, as a station in a hurry
        EXPECT_TRUE(began);
        again->exec("INSERT INTO department (code) VALUES ('A2')");
        second.commit();
    }
    other.join();
    EXPECT_FALSE(watch.heldByOthers(0));
    EXPECT_EQ(
        shop.db().scalar("SELECT group_concat(code, ',') FROM (SELECT code FROM department ORDER BY recno)").toString(),
        "A1,W,A2");

    ASSERT_TRUE(watch.tryLock(0, true)); // a station stopped while it held the turn
    Transaction late(*again);
    again->exec("INSERT INTO department (code) VALUES ('A3')");
    late.commit();
    watch.unlock(0);
}

// A file of over 2,000 pages that is nearly all a few long texts.
static void fillWithLongTexts(Database& db) {
    Transaction tx(db);
    for (int i = 0; i < 200; ++i)
        db.exec("INSERT INTO remarks (code, remark) VALUES (?, ?)",
                {QString("R%1").arg(i), QString(40000, QChar('a' + i % 26))});
    tx.commit();
}

// Reports that rise each time and stay below the whole.
template <class T> static void expectRisingBelow(const std::vector<T>& seen, T whole) {
    T last = 0;
    for (const T part : seen) {
        EXPECT_GT(part, last);
        EXPECT_LT(part, whole);
        last = part;
    }
}

// The check of a file opens with a walk over every page of it, which is a single step of SQLite's
// machine however large the file; it reports as it goes all the same, for each page it reads. Nearly
// all of this file is a few long texts, which that walk reads page by page and the rest of the check
// barely steps over. The pages the schema was read from before the check may not count.
TEST(CheckFile, ReportsForEachPageItReadsAndStaysBelowTheWhole) {
    test::TempShop shop;
    Database& db = shop.db();
    fillWithLongTexts(db);
    const qint64 pages = db.scalar("PRAGMA page_count").toLongLong();
    ASSERT_GT(pages, 2000);
    std::vector<double> seen;
    EXPECT_EQ(Database::checkFile(db.path(), [&](double part) { seen.push_back(part); }), "");
    EXPECT_GE(qint64(seen.size()), pages - 100);
    expectRisingBelow(seen, 1.0);
}

// A check that takes far longer than the file's size says keeps moving: from its expected end to twenty
// times that, each hundredth of the expected work moves the shown fraction by a part in ten million
// (a byte or more of a database of gigabytes), and it never reaches the whole.
TEST(CheckFile, AFractionShownPastTheExpectedWorkStillMoves) {
    EXPECT_DOUBLE_EQ(sqlite_only::checkShown(0.5), 0.5);
    double last = sqlite_only::checkShown(0.9);
    EXPECT_DOUBLE_EQ(last, 0.9);
    for (int i = 91; i <= 2000; ++i) {
        const double now = sqlite_only::checkShown(i / 100.0);
        ASSERT_GT(now - last, 1e-7) << i;
        ASSERT_LT(now, 1.0) << i;
        last = now;
    }
}

// The copy of a live database reports each page it writes, not only each slice of pages, and ends with
// the whole once: a slice that waits for the disk still moves.
TEST(CheckFile, TheCopyOfTheDatabaseReportsEachPageItWritesAndTheWholeLast) {
    test::TempShop shop;
    Database& db = shop.db();
    fillWithLongTexts(db);
    const int pages = db.scalar("PRAGMA page_count").toInt();
    ASSERT_GT(pages, 2000);
    QTemporaryDir into;
    std::vector<std::pair<int, int>> seen;
    db.backupTo(into.filePath("copy.db"), [&](int done, int total) { seen.emplace_back(done, total); });
    EXPECT_GE(int(seen.size()), pages - 100);
    for (const auto& [done, total] : seen)
        EXPECT_EQ(total, pages);
    std::vector<int> done;
    done.reserve(seen.size());
    for (const auto& report : seen)
        done.push_back(report.first);
    done.pop_back(); // the whole, last
    expectRisingBelow(done, pages);
    EXPECT_EQ(seen.back().first, pages);
    EXPECT_EQ(Database::checkFile(into.filePath("copy.db")), "");
}

// A long run sorts with a cache of a piece's size; the pages it changed before must stay in memory
// rather than go to the file (and sync the journal) ahead of the commit, and its own cache comes back.
TEST(Database, ASortInPiecesKeepsTheChangedPagesInMemoryAndGivesTheCacheBack) {
    test::TempShop shop;
    Database& db = shop.db();
    const qint64 runCache = 65536;
    db.restoreCache(runCache);
    auto spilled = [&] {
        int now = 0, high = 0;
        sqlite3_db_status(db.raw().getHandle(), SQLITE_DBSTATUS_CACHE_SPILL, &now, &high, 0);
        return now;
    };
    Transaction tx(db);
    // About 20 MB of new pages: more than twice what the sort's cache holds.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO g_history (refno, prod_code, \"desc\") SELECT printf('R%08d', i), printf('P%06d', i % 997), "
            "printf('%0120d', i) FROM n");
    const int before = spilled();
    db.sortInPieces([&] { db.exec("CREATE INDEX g_history_desc_i ON g_history (\"desc\")"); });
    EXPECT_EQ(spilled(), before);
    EXPECT_EQ(sqlite_only::cacheKiB(db.raw()), runCache);
    EXPECT_THROW(db.sortInPieces([] { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_EQ(sqlite_only::cacheKiB(db.raw()), runCache);
    tx.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM g_history INDEXED BY g_history_desc_i WHERE \"desc\" > ''").toInt(),
              100000);
}
