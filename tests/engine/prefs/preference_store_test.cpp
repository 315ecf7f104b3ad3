/*
 * Checks PreferenceStore by reading values back through the instance that wrote them and again
 * through a second instance on the same file, which tells what memory holds from what was saved.
 * The fixture supplies a temporary directory and a store path; inner scopes and temporaries end
 * the first store before the second opens where closing matters. The lock tests hold a write lock
 * through a raw SQLite connection, so saves fail while getters still answer. There the order
 * counts: the store opens first, the lock is taken, a write fails, the lock is rolled back, and
 * only then is a save expected.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

namespace nj {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Must stay below dir, since members are initialised in declaration order and this path is
    // built from it.
    fs::path file = dir / PreferenceStore::fileName;
};

// The alternative held by value picks the setter and getter, so a row needs no type column. Keys
// must differ, because the reopening test expects one entry per row.
struct StoredCase {
    const char* key;
    PrefValue value;
};

// Values at the edges of each type, and keys a careless store would mangle.
// clang-format off
const StoredCase storedCases[] = {
    {"totalCoins",                  PrefValue(std::int32_t{120})},
    {"intMin",                      PrefValue(std::numeric_limits<std::int32_t>::min())},
    {"intMax",                      PrefValue(std::numeric_limits<std::int32_t>::max())},
    {"MusicVolume",                 PrefValue(0.1f)},                               // not exact in binary
    {"floatMax",                    PrefValue(std::numeric_limits<float>::max())},
    {"floatTiny",                   PrefValue(std::numeric_limits<float>::denorm_min())},
    {"negativeZero",                PrefValue(-0.0f)},
    {"_timer",                      PrefValue(std::string("12:34:56"))},
    {"emptyString",                 PrefValue(std::string())},
    {"unicode",                     PrefValue(std::string("Grüße, 世界"))},
    {"",                            PrefValue(std::int32_t{7})},                     // the empty key is a key
    {"x'); DROP TABLE prefs; --",   PrefValue(std::string("'; DELETE FROM prefs"))}, // keys are outside input
    {"selectedPlayer",              PrefValue(std::int32_t{1})},
    {"SelectedPlayer",              PrefValue(std::int32_t{3})},                     // another key than the one above
};
// clang-format on

void write(PreferenceStore& store, const StoredCase& c) {
    if (const auto* i = std::get_if<std::int32_t>(&c.value))
        store.setInt(c.key, *i);
    else if (const auto* f = std::get_if<float>(&c.value))
        store.setFloat(c.key, *f);
    else
        store.setString(c.key, std::get<std::string>(c.value));
}

void expectHolds(const PreferenceStore& store, const StoredCase& c) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    EXPECT_TRUE(store.hasKey(c.key));
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) {
        // -99 is no row's value, so a missing key or one of another type cannot pass by way of the
        // default.
        EXPECT_EQ(store.getInt(c.key, -99), *i);
    } else if (const auto* f = std::get_if<float>(&c.value)) {
        float read = store.getFloat(c.key, -99.0f);
        // Compares bits because -0.0f == 0.0f holds: 0x80000000 against 0x00000000 shows a lost
        // sign that a float comparison would let through.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*f));
    } else {
        // A default other than "" is needed for the emptyString row, where an absent key would
        // otherwise read the same.
        EXPECT_EQ(store.getString(c.key, "default"), std::get<std::string>(c.value));
    }
}

TEST_F(PreferenceStoreTest, ValuesReadBackAndSurviveReopening) {
    {
        PreferenceStore store(file);
        for (const auto& c : storedCases) write(store, c);
        // Reads start after the last write, so a key that overwrote another shows: if case were
        // ignored, selectedPlayer would read 3, not 1.
        for (const auto& c : storedCases) expectHolds(store, c);
        EXPECT_TRUE(store.saved());
    }
    PreferenceStore reopened(file);
    for (const auto& c : storedCases) expectHolds(reopened, c);
    EXPECT_EQ(reopened.entries().size(), std::size(storedCases));
}

TEST_F(PreferenceStoreTest, NaNSurvivesReopening) {
    { PreferenceStore(file).setFloat("volume", std::numeric_limits<float>::quiet_NaN()); }
    // isnan is needed as NaN equals nothing, itself included. SQLite turns a bound NaN into NULL,
    // so a plain REAL column would not bring it back; the default 1.0f exposes such a loss.
    EXPECT_TRUE(std::isnan(PreferenceStore(file).getFloat("volume", 1.0f)));
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    PreferenceStore store(file);
    store.setInt("level", 4);
    store.setFloat("SoundVolume", 0.5f);
    store.setString("Vibrate", "false");

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_EQ(store.getFloat("missing", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getString("missing", "true"), "true");
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_FALSE(store.hasKey("Level")); // case matters

    // No conversion between types: level holds int 4, yet getFloat returns the default 1.5f and
    // not 4.0f.
    EXPECT_EQ(store.getFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("level", "x"), "x");
    EXPECT_EQ(store.getInt("SoundVolume", 8), 8);
    EXPECT_EQ(store.getString("SoundVolume"), "");
    EXPECT_EQ(store.getInt("Vibrate", 2), 2);
    EXPECT_EQ(store.getFloat("Vibrate", 0.25f), 0.25f);
    EXPECT_TRUE(store.hasKey("level") && store.hasKey("SoundVolume") && store.hasKey("Vibrate"));
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    {
        PreferenceStore store(file);
        store.setInt("k", 5);
        store.setString("k", "five");
        EXPECT_EQ(store.getInt("k", -1), -1);
        EXPECT_EQ(store.getString("k"), "five");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("k", -1), -1);
    EXPECT_EQ(reopened.getString("k"), "five");
}

TEST_F(PreferenceStoreTest, OnlyChangedWritesReachTheFile) {
    PreferenceStore store(file);
    store.setInt("totalCoins", 10);
    store.setFloat("MusicVolume", 0.5f);
    store.setString("_timer", "Standby");
    store.setFloat("zero", 0.0f);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    const auto before = store.databaseChanges();
    // Five new keys make five changes, so opening the store adds none to the count.
    EXPECT_EQ(before, 5);

    for (int frame = 0; frame < 100; ++frame) {
        store.setInt("totalCoins", 10);
        store.setFloat("MusicVolume", 0.5f);
        store.setString("_timer", "Standby");
        // NaN != NaN, so a store comparing by value would write this one in each of the 100
        // frames.
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_EQ(store.databaseChanges(), before);

    // 0.0f == -0.0f, so this counts as a change only if bits are compared. With the next two
    // writes the count goes from 5 to 8.
    store.setFloat("zero", -0.0f);  // other bits
    store.setInt("zero", 0);        // other type
    store.setInt("totalCoins", 11); // other value
    EXPECT_EQ(store.databaseChanges(), before + 3);
}

TEST(PreferenceStoreInMemory, WorksWithoutAFile) {
    PreferenceStore store;
    store.setInt("level", 3);
    store.setString("_timer", "Standby");
    EXPECT_EQ(store.getInt("level"), 3);
    EXPECT_EQ(store.getString("_timer"), "Standby");
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.databaseChanges(), 0);
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeMadeLeavesTheStoreInMemory) {
    LogCapture log;
    // SQLite creates a missing file but not a missing directory, so the open fails. The log
    // capture starts first to catch the constructor's message.
    PreferenceStore store(dir / "no-such-dir" / PreferenceStore::fileName);
    EXPECT_TRUE(log.contains("cannot open"));
    store.setInt("level", 2);
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_FALSE(store.saved());
    EXPECT_FALSE(fs::exists(dir / "no-such-dir"));
}

TEST_F(PreferenceStoreTest, AWriteBlockedByAnotherWriterIsRetriedWithTheNextWrite) {
    PreferenceStore store(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to write anything, so the
    // store's next save is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store.setInt("totalCoins", 50); // waits out the busy timeout, then gives up
        EXPECT_TRUE(log.contains("\"totalCoins\" was not saved"));
    }
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("totalCoins"), 50);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A different key is written, so saved() turning true means that the waiting totalCoins went
    // out along with level.
    store.setInt("level", 1);
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 50);
}

TEST_F(PreferenceStoreTest, WithoutALockWaitABlockedWriteWaitsInMemoryAndALaterFrameSavesIt) {
    PreferenceStore store(file);
    store.setLockWait(std::chrono::milliseconds(0)); // as the game's main loop runs it
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    {
        const PreferenceStore::Transaction win(store); // takes no lock it cannot have at once
        store.setInt("totalCoins", 50);
    }
    store.noticeOtherCommits();
    EXPECT_FALSE(store.saved()) << "the lock is still held";
    EXPECT_EQ(log.count("Preferences"), 0) << "a lock of a moment (prefs set beside the game) goes unsaid";
    EXPECT_EQ(store.getInt("totalCoins"), 50);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Attempts are spaced by retryInterval; without this pause the next frame could come too soon
    // to try again.
    std::this_thread::sleep_for(PreferenceStore::retryInterval);
    store.noticeOtherCommits(); // a frame, with no write of its own
    EXPECT_TRUE(store.saved());
    EXPECT_EQ(log.count("Preferences"), 0);
    EXPECT_EQ(PreferenceStore(file).getInt("totalCoins"), 50);
}

TEST_F(PreferenceStoreTest, AWriteThatFailedIsSavedWhenTheStoreCloses) {
    sqlite3* other = nullptr;
    {
        PreferenceStore store(file);
        store.setInt("level", 3);
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        {
            LogCapture log;
            store.setInt("totalCoins", 50); // fails behind the other writer's lock
        }
        ASSERT_FALSE(store.saved());
        // Frees the lock before the block ends, since the store's destructor makes the last
        // attempt there.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        // No later write retries it: closing the store is its last chance.
    }
    sqlite3_close(other);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("totalCoins", -1), 50);
    EXPECT_EQ(reopened.getInt("level", -1), 3);
}

} // namespace
} // namespace nj
