// The store file shared with other processes (`needlejump prefs set` beside the game): what they
// commit is seen once the store looks (each frame), a read-modify-write in a transaction builds on
// their newest commit and keeps theirs out until it commits, and values the store has not managed
// to write yet are not lost to a reload.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace nj {
namespace {

namespace fs = std::filesystem;

/// A raw connection to the store file, as another program has one.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_busy_timeout(db_, 0);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    /// Whether this connection could take the write lock now (it lets it go at once).
    bool mayWrite() {
        if (exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
        exec("ROLLBACK");
        return true;
    }

private:
    sqlite3* db_ = nullptr;
};

class OtherProcessCommits : public testing::Test {
protected:
    OtherProcessCommits() {
        store.setInt("totalCoins", 120);
        store.setString("_timer", "10:00:00");
    }
    test::TempDir dir;
    fs::path file = dir / PreferenceStore::fileName;
    PreferenceStore store{file};
};

TEST_F(OtherProcessCommits, AreSeenOnceTheStoreLooks) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> commit;
        std::function<void(const PreferenceStore&)> expect;
    };
    // clang-format off
    const Case cases[] = {
        {"a changed value",     [](const fs::path& f) { PreferenceStore(f).setInt("totalCoins", 5000); },
                                [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("totalCoins"), 5000); }},
        {"a new key",           [](const fs::path& f) { PreferenceStore(f).setInt("level", 4); },
                                [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("level"), 4); }},
        {"another type",        [](const fs::path& f) { PreferenceStore(f).setString("totalCoins", "lots"); },
                                [](const PreferenceStore& s) { EXPECT_EQ(s.getInt("totalCoins", -1), -1);
                                                               EXPECT_EQ(s.getString("totalCoins"), "lots"); }},
        {"a row made broken",   [](const fs::path& f) { OtherConnection(f).exec("UPDATE prefs SET type = 'int' WHERE key = '_timer'"); },
                                [](const PreferenceStore& s) { EXPECT_TRUE(s.hasKey("_timer"));
                                                               EXPECT_EQ(s.getString("_timer", "x"), "x"); }},
        {"a row taken out",     [](const fs::path& f) { OtherConnection(f).exec("DELETE FROM prefs WHERE key = 'totalCoins'"); },
                                [](const PreferenceStore& s) { EXPECT_FALSE(s.hasKey("totalCoins")); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setInt("totalCoins", 120);
        store.setString("_timer", "10:00:00");
        store.noticeOtherCommits();
        LogCapture quiet;
        c.commit(file);
        EXPECT_EQ(store.getInt("totalCoins"), 120) << "reads are answered from memory until the store looks";
        store.noticeOtherCommits();
        c.expect(store);
    }
}

TEST_F(OtherProcessCommits, NothingChangedMeansNothingReread) {
    store.noticeOtherCommits();
    const std::int64_t writes = store.databaseChanges();
    store.setInt("totalCoins", 130); // its own commit is no other's
    store.noticeOtherCommits();
    EXPECT_EQ(store.getInt("totalCoins"), 130);
    EXPECT_EQ(store.databaseChanges(), writes + 1);
}

TEST_F(OtherProcessCommits, ATransactionBuildsOnTheNewestCommitAndKeepsOthersOutUntilItCommits) {
    PreferenceStore(file).setInt("totalCoins", 5000); // a `prefs set` the store has not looked at
    OtherConnection other(file);
    {
        const PreferenceStore::Transaction win(store);
        EXPECT_EQ(store.getInt("totalCoins"), 5000);
        store.setInt("totalCoins", store.getInt("totalCoins") + 50);
        EXPECT_FALSE(other.mayWrite()) << "another process could commit between the read and the write";
    }
    EXPECT_TRUE(other.mayWrite());
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 5050);

    {
        const PreferenceStore::Transaction nothingWritten(store);
        EXPECT_FALSE(other.mayWrite());
    }
    EXPECT_TRUE(other.mayWrite()) << "a transaction that wrote nothing keeps the lock";
}

TEST_F(OtherProcessCommits, AValueNotYetWrittenKeepsItsOwnOverAReload) {
    OtherConnection other(file);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.exec("UPDATE prefs SET value = 7 WHERE key = 'totalCoins'"), SQLITE_OK);
    ASSERT_EQ(other.exec("INSERT INTO prefs VALUES ('level', 'int', 5)"), SQLITE_OK);
    {
        LogCapture quiet;
        store.setInt("totalCoins", 300); // waits out the lock, then stays in memory to retry
    }
    ASSERT_FALSE(store.saved());
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);

    store.noticeOtherCommits();
    EXPECT_EQ(store.getInt("level"), 5);
    EXPECT_EQ(store.getInt("totalCoins"), 300);
    store.setInt("SelfAdNo", 2); // the retry goes with the next write
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 300);
}

} // namespace
} // namespace nj
