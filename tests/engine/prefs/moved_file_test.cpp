// The store file deleted or replaced under a running game: the store notices at its next look,
// says so once, and writes everything it holds to the file now at the path; the old file's
// write-ahead log never lands in the new one.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace nj {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

/// What a fresh connection finds in `file`: its integrity and one key's int.
struct Found {
    std::string check;
    int totalCoins = -1;
    int level = -1;
};

Found inspect(const fs::path& file) {
    sqlite3* db = nullptr;
    Found found;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** row, char**) { return static_cast<Found*>(out)->check = row[0] ? row[0] : "", 0; },
        &found, nullptr);
    const auto read = [db](const char* key, int& out) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    };
    read("totalCoins", found.totalCoins);
    read("level", found.level);
    sqlite3_close(db);
    return found;
}

class MovedFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    fs::path file = dir / PreferenceStore::fileName;
};

TEST_F(MovedFileTest, ADeletedFileIsWrittenAfreshWithEverythingTheStoreHolds) {
    LogCapture log;
    {
        PreferenceStore store(file);
        store.setInt("totalCoins", 50);
        store.setInt("level", 2);
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(withSuffix(file, side));
        store.noticeOtherCommits();
        store.noticeOtherCommits(); // said once
        EXPECT_EQ(log.count("was deleted"), 1);
        EXPECT_TRUE(store.saved());
        store.setInt("totalCoins", 100); // the next win lands in the new file
    }
    const Found found = inspect(file);
    EXPECT_EQ(found.check, "ok");
    EXPECT_EQ(found.totalCoins, 100);
    EXPECT_EQ(found.level, 2);
}

TEST_F(MovedFileTest, AReplacedFileTakesTheStoresValuesAndNeverTheOldLog) {
    // Another store, as a backup tool would restore it: its own values, no log of its own.
    const fs::path backup = dir / "backup.sqlite";
    {
        PreferenceStore other(backup);
        other.setInt("totalCoins", 7);
        other.setInt("onlyInBackup", 1);
    }
    LogCapture log;
    {
        PreferenceStore store(file);
        store.setInt("totalCoins", 50); // in the old file's log, not yet in the file
        fs::rename(backup, file);
        store.noticeOtherCommits();
        EXPECT_TRUE(log.contains("was replaced"));
        EXPECT_EQ(store.getInt("totalCoins"), 50) << "what the player earned wins";
        EXPECT_EQ(store.getInt("onlyInBackup"), 1) << "the new file's own keys are kept";
        store.setInt("level", 3);
    }
    const Found found = inspect(file);
    EXPECT_EQ(found.check, "ok") << "the old log was replayed into the new file";
    EXPECT_EQ(found.totalCoins, 50);
    EXPECT_EQ(found.level, 3);
}

TEST_F(MovedFileTest, AFileDeletedBeforeATransactionGetsItsCommit) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 50);
    fs::remove(file);
    {
        const PreferenceStore::Transaction win(store);
        store.setInt("totalCoins", store.getInt("totalCoins") + 50);
    }
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 100);
}

} // namespace
} // namespace nj
