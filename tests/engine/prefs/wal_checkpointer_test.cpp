#include "engine/prefs/WalCheckpointer.h"

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

namespace nj {
namespace {

/// Rows in the database file itself, leaving the write-ahead log out (-1: no table there yet).
int rowsInDatabaseFile(const std::filesystem::path& file) {
    const std::string uri = "file:" + file.string() + "?immutable=1";
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT count(*) FROM prefs",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::stoi(values[0]);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

TEST(WalCheckpointer, MovesWritesIntoTheDatabaseFileWhileTheStoreIsOpen) {
    test::TempDir dir;
    const auto file = dir / PreferenceStore::fileName;
    PreferenceStore store(file);
    const int keys = 300;
    for (int i = 0; i < keys; ++i) store.setInt("key" + std::to_string(i), i);

    // Automatic checkpoints are off, so only the background thread can have put them there.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rowsInDatabaseFile(file) != keys && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rowsInDatabaseFile(file), keys);
}

} // namespace
} // namespace nj
