// Writes grouped in a transaction reach the file together or not at all, and the file is what a
// second store, opened beside the first, reads.
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace nj {
namespace {

namespace fs = std::filesystem;

class StoreTransactionTest : public ::testing::Test {
protected:
    // Declared before `file`, which is built from it. Stores local to a test are destroyed before
    // the fixture's members, so they close while the directory still exists.
    test::TempDir dir;
    fs::path file = dir / PreferenceStore::fileName;

    /// What the file holds for `key` right now, as a fresh store reads it; -1 when absent.
    int onFile(const char* key) const { return PreferenceStore(file).getInt(key, -1); }

    /// Runs SQL on the file over a connection of its own.
    void exec(const char* sql) const {
        sqlite3* db = nullptr;
        // `ASSERT_EQ` returns from the enclosing function, which is why `exec` has to return void.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(StoreTransactionTest, TheGroupReachesTheFileInOneCommitWhenItEnds) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 500);
    // Taken after the seeding write, so that the 500 does not count towards the difference checked
    // below.
    const auto before = store.databaseChanges();
    {
        PreferenceStore::Transaction purchase(store);
        store.setInt("totalCoins", 350);
        store.setInt("unlockplayer1", 1);
        // Memory has them at once; the file has neither yet.
        EXPECT_EQ(store.getInt("totalCoins"), 350);
        EXPECT_TRUE(store.hasKey("unlockplayer1"));
        EXPECT_EQ(onFile("totalCoins"), 500);
        EXPECT_EQ(onFile("unlockplayer1"), -1);
        EXPECT_EQ(store.databaseChanges(), before);
    }
    // Two changes for two keys, one row each: `totalCoins` from 500 to 350 and the new
    // `unlockplayer1`.
    EXPECT_EQ(store.databaseChanges(), before + 2);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(onFile("totalCoins"), 350);
    EXPECT_EQ(onFile("unlockplayer1"), 1);
}

TEST_F(StoreTransactionTest, KeysThatEndWhereTheyBeganWriteNothing) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 500);
    store.setInt("level", 3);
    const auto before = store.databaseChanges();
    {
        PreferenceStore::Transaction win(store);
        store.setInt("totalCoins", 500); // unchanged: free, as outside a transaction
        // What counts is the value at the end of the transaction compared with the one at its
        // start: `level` goes 3, 4, 3 and so costs no row.
        store.setInt("level", 4);
        store.setInt("level", 3); // changed and changed back
    }
    EXPECT_EQ(store.databaseChanges(), before);
    EXPECT_TRUE(store.saved());
}

TEST_F(StoreTransactionTest, AnInnerTransactionJoinsTheOuterOne) {
    PreferenceStore store(file);
    {
        PreferenceStore::Transaction claim(store);
        store.setInt("DayCount", 7);
        {
            PreferenceStore::Transaction newCycle(store);
            store.setInt("DayCount", 0);
            store.setInt("Day7", 0);
        }
        // The inner scope has ended but the outer one is still open, so `DayCount` is absent on
        // file. When the outer scope ends the file gets 0, and the 7 is not seen there at any
        // point.
        EXPECT_EQ(onFile("DayCount"), -1) << "the inner end committed";
        store.setString("_timer", "Standby");
    }
    EXPECT_EQ(onFile("DayCount"), 0);
    EXPECT_EQ(onFile("Day7"), 0);
    EXPECT_EQ(PreferenceStore(file).getString("_timer"), "Standby");
}

TEST_F(StoreTransactionTest, TheFacadeGroupsOnTheInstalledStore) {
    PreferenceStore store(file);
    Prefs::use(&store);
    {
        // The transaction needs a name: an unnamed temporary would end with its own statement, and
        // the two writes below would no longer be grouped.
        const Prefs::Transaction win;
        Prefs::setInt("totalCoins", 50);
        Prefs::setInt("level", 1);
        EXPECT_EQ(onFile("level"), -1);
    }
    // Uninstalls `store` before it goes out of scope. The checks below do not need the facade,
    // because `onFile` opens a store of its own.
    Prefs::use(nullptr);
    EXPECT_EQ(onFile("totalCoins"), 50);
    EXPECT_EQ(onFile("level"), 1);
}

TEST_F(StoreTransactionTest, AWriteThatFailsInsideKeepsTheWholeGroupOffTheFileAndRetriesIt) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 500);
    // The file refuses one row of the group, after the rows before it went in.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'unlockplayer2' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        // The capture has to enclose the transaction's block, because the commit, and with it the
        // failure message, happens when `purchase` is destroyed.
        LogCapture log;
        {
            PreferenceStore::Transaction purchase(store);
            store.setInt("totalCoins", 300);
            store.setInt("unlockplayer2", 1);
            store.setInt("selectedPlayer", 2);
        }
        EXPECT_TRUE(log.contains("were not saved: refused; will retry"));
    }
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("totalCoins"), 300) << "memory keeps the group";
    // `RAISE(ABORT)` undoes just the refused statement and leaves earlier rows of an open SQL
    // transaction in place. Finding 500 here, not 300, shows that the whole group was rolled back.
    EXPECT_EQ(onFile("totalCoins"), 500) << "coins taken without the truck";
    EXPECT_EQ(onFile("unlockplayer2"), -1);
    EXPECT_EQ(onFile("selectedPlayer"), -1);

    exec("DROP TRIGGER refuse");
    // This write is outside a transaction and so goes to the file at once. With the trigger gone,
    // the three keys still pending go with it, and `saved()` turns from false to true.
    store.setInt("level", 1); // the next write takes the group along
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(onFile("totalCoins"), 300);
    EXPECT_EQ(onFile("unlockplayer2"), 1);
    EXPECT_EQ(onFile("selectedPlayer"), 2);
}

TEST_F(StoreTransactionTest, AnExceptionLeavingTheScopeTakesItsWritesBack) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 500);
    const auto before = store.databaseChanges();
    try {
        PreferenceStore::Transaction purchase(store);
        store.setInt("totalCoins", 350);
        // A second write to the same key: taking back must return to 500, the value before the
        // scope, and not to the 350 in between.
        store.setInt("totalCoins", 340);
        store.setInt("unlockplayer1", 1);
        throw std::runtime_error("the action broke off");
    } catch (const std::runtime_error&) {}
    // Unwinding destroys `purchase` before the handler runs, so memory is already restored here. A
    // key that did not exist before is removed again, not left with a default value.
    EXPECT_EQ(store.getInt("totalCoins"), 500);
    EXPECT_FALSE(store.hasKey("unlockplayer1"));
    EXPECT_EQ(store.databaseChanges(), before);
    EXPECT_EQ(onFile("totalCoins"), 500);
    EXPECT_EQ(onFile("unlockplayer1"), -1);
}

TEST_F(StoreTransactionTest, AnExceptionCaughtInsideTheOuterScopeTakesBackOnlyTheInnerWrites) {
    PreferenceStore store(file);
    {
        PreferenceStore::Transaction claim(store);
        store.setInt("DayCount", 1);
        try {
            PreferenceStore::Transaction reset(store);
            store.setInt("DayCount", 0);
            store.setInt("Day1", 0);
            throw std::runtime_error("the reset broke off");
        } catch (const std::runtime_error&) {}
        // The inner scope gives back the outer scope's uncommitted 1, although the file has no
        // `DayCount` yet. The outer transaction stays usable: the `Day1` written next is committed
        // with it.
        EXPECT_EQ(store.getInt("DayCount"), 1);
        EXPECT_FALSE(store.hasKey("Day1"));
        store.setInt("Day1", 1);
    }
    EXPECT_EQ(onFile("DayCount"), 1);
    EXPECT_EQ(onFile("Day1"), 1);
}

TEST_F(StoreTransactionTest, AStoreWithoutAFileTakesBackTooAndKeepsTheRest) {
    // Built without a path, so the store lives in memory. The first transaction ends normally and
    // keeps 2; the second is left by an exception, so its 5 goes back to 2.
    PreferenceStore store;
    {
        PreferenceStore::Transaction t(store);
        store.setInt("level", 2);
    }
    try {
        PreferenceStore::Transaction t(store);
        store.setInt("level", 5);
        throw std::runtime_error("broke off");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(store.getInt("level"), 2);
    // Ending a transaction normally does not count as saved when there is no file behind the
    // store.
    EXPECT_FALSE(store.saved());
}

} // namespace
} // namespace nj
