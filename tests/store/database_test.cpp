#include "store/datafolder.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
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
