/*
 * Checks that a lock on a numbered record keeps a second holder out, within one process and across
 * two, until it is released or the process holding it is killed.
 */
#include "store/locks.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;
using namespace std::chrono_literals;

TEST(RecordLocks, KeepOtherEditorsOutUntilReleased) {
    test::TempShop shop;
    RecordLocks a(shop.station().folder.dataDir, "currency");
    RecordLocks b(shop.station().folder.dataDir, "currency");
    EXPECT_TRUE(a.lock(7, 0ms));
    EXPECT_FALSE(b.lock(7, 200ms));
    EXPECT_TRUE(b.lock(8, 0ms));
    a.unlockAll();
    EXPECT_TRUE(b.lock(7, 0ms));
}

TEST(RecordLocks, VanishWithAKilledStation) {
    test::TempShop shop;
    QString dir = shop.station().folder.dataDir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        RecordLocks held(dir, "pw");
        Presence here(dir);
        held.lock(3, 0ms);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c;
    // Blocks until the child has tried its lock and written its byte, so the checks below cannot
    // run ahead of it.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    RecordLocks mine(dir, "pw");
    Presence me(dir);
    EXPECT_FALSE(mine.lock(3, 0ms));
    EXPECT_TRUE(me.othersRunning());
    kill(child, SIGKILL);
    // kill only sends the signal; waiting for the child makes sure it has ended before the lock is
    // tried again.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(mine.lock(3, 0ms));
    EXPECT_FALSE(me.othersRunning());
}
