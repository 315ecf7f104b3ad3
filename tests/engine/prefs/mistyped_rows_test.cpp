// A row stored under another type word than the game reads its key as: a well-formed number of
// the key's type is read as it and written back in that type, in a line naming the key; anything
// else is kept as it is, and named in the log when read and when a write replaces it.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace nj {
namespace {

namespace fs = std::filesystem;

// clang-format off
const PrefKeyRule rules[] = {
    {"totalCoins",  PrefType::Int,    0, 1e9},
    {"finalLevel#", PrefType::Int,    0, 1e9},
    {"MusicVolume", PrefType::Float,  0, 1},
    {"Vibrate",     PrefType::String, 0, 0},
};
// clang-format on

/// Stores one row as another program would, type word and value as given (SQL literals).
void storeRaw(const fs::path& file, const std::string& key, const std::string& type, const std::string& value) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string sql =
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('" + key + "', '" + type + "', " + value + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

/// The row's type word and value as text, as a fresh connection finds them.
std::string rowOf(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ' ' || quote(value) FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string row = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return row;
}

TEST(MistypedRowsTest, WellFormedNumbersReadAsTheirKeysTypeAndTheRestIsKept) {
    // clang-format off
    struct Case { const char* key; const char* type; const char* value; const char* rowAfter; PrefValue read; };
    const Case cases[] = {
        //  key            stored as            row afterwards          the game reads
        {   "totalCoins",  "string", "'5000'",  "int 5000",             PrefValue(std::int32_t{5000})},
        {   "finalLevel1", "float",  "7.0",     "int 7",                PrefValue(std::int32_t{7})},
        {   "finalLevel2", "int",    "'12'",    "int 12",               PrefValue(std::int32_t{12})},   // text under its own word
        {   "MusicVolume", "string", "'0.5'",   "float 0.5",            PrefValue(0.5f)},
        {   "totalCoins",  "float",  "5000.5",  "float 5000.5",         PrefValue(std::int32_t{0})},    // no whole number: kept
        {   "totalCoins",  "string", "'5000x'", "string '5000x'",       PrefValue(std::int32_t{0})},
        {   "totalCoins",  "string", "' 50'",   "string ' 50'",         PrefValue(std::int32_t{0})},
        {   "totalCoins",  "float",  "1e12",    "float 1000000000000.0",PrefValue(std::int32_t{0})},    // beyond 32 bits
        {   "totalCoins",  "string", "'inf'",   "string 'inf'",         PrefValue(std::int32_t{0})},
        {   "Vibrate",     "int",    "1",       "int 1",                PrefValue(std::string())},      // no number to make text of
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.type + " " + c.value);
        test::TempDir dir;
        const fs::path file = dir / PreferenceStore::fileName;
        PreferenceStore(file).setInt("level", 1); // makes the table
        storeRaw(file, c.key, c.type, c.value);
        LogCapture log;
        {
            const PreferenceStore store(file, rules);
            EXPECT_EQ(log.count(std::string("\"") + c.key + "\""), 1);
            if (const auto* i = std::get_if<std::int32_t>(&c.read))
                EXPECT_EQ(store.getInt(c.key, 0), *i);
            else if (const auto* f = std::get_if<float>(&c.read))
                EXPECT_EQ(store.getFloat(c.key, 0), *f);
            else
                EXPECT_EQ(store.getString(c.key), std::get<std::string>(c.read));
            EXPECT_TRUE(store.hasKey(c.key));
        }
        EXPECT_EQ(rowOf(file, c.key), c.rowAfter);
    }
}

TEST(MistypedRowsTest, AWriteOverAKeptValueNamesTheKey) {
    test::TempDir dir;
    const fs::path file = dir / PreferenceStore::fileName;
    PreferenceStore(file).setString("totalCoins", "lots");
    PreferenceStore store(file, rules);
    LogCapture log;
    store.setInt("totalCoins", 50);
    EXPECT_TRUE(log.contains("\"totalCoins\" held string lots"));
    EXPECT_EQ(rowOf(file, "totalCoins"), "int 50");
}

} // namespace
} // namespace nj
