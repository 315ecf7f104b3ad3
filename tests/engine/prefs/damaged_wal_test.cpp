// A write-ahead log damaged in its middle loses the transactions after the damage to SQLite's
// recovery: the store says so in one line and keeps a copy of the log, and sets nothing aside.
// A log merely cut short by a crash is recovered without a word.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace nj {
namespace {

namespace fs = std::filesystem;

constexpr int commits = 20;
constexpr std::size_t pageSize = 1024; // the store's own page size
constexpr std::size_t frameSize = 24 + pageSize;
constexpr std::size_t walHeader = 32;

struct CrashState {
    std::string database, wal;
};

/// A store as a crash leaves it: "k0".."k19" committed one by one, all still in the log.
CrashState crashState(const fs::path& file) {
    { PreferenceStore(file).setInt("created", 1); }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    for (int i = 0; i < commits; ++i) {
        const std::string sql =
            "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', 'int', " + std::to_string(i) + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    CrashState state{test::readBytes(file), test::readBytes(file.string() + "-wal")};
    sqlite3_close(db);
    return state;
}

struct WalCase {
    const char* what;
    std::function<void(std::string& wal)> damage;
    int keysKept; ///< of k0..k19
    bool reported;
};

/// Flips a byte in the page of the nth frame (1-based).
void flipInFrame(std::string& wal, int frame) {
    wal[walHeader + std::size_t(frame - 1) * frameSize + 24 + 100] ^= 0x5a;
}

// clang-format off
const WalCase walCases[] = {
    // what                         damage                                                        kept     reported
    {"a byte flipped in frame 11",  [](std::string& w) { flipInFrame(w, 11); },                    10,      true},
    {"a byte flipped in frame 1",   [](std::string& w) { flipInFrame(w, 1); },                     0,       true},
    {"its header's salt changed",   [](std::string& w) { w[17] ^= 0x01; },                         0,       true},
    {"cut inside the last frame",   [](std::string& w) { w.resize(w.size() - pageSize / 2); },     commits - 1, false}, // a crash mid-write
    {"whole",                       [](std::string&) {},                                           commits, false},
};
// clang-format on

TEST(DamagedWal, IsReportedAndKeptWhileACutShortOneIsRecoveredQuietly) {
    for (const auto& c : walCases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir / PreferenceStore::fileName;
        CrashState state = crashState(file);
        ASSERT_EQ(state.wal.size(), walHeader + commits * frameSize) << "one frame per commit expected";
        c.damage(state.wal);
        test::writeBytes(file, state.database);
        test::writeBytes(file.string() + "-wal", state.wal);
        fs::remove(file.string() + "-shm");

        LogCapture log;
        PreferenceStore store(file);
        int kept = 0;
        for (int i = 0; i < commits; ++i) kept += store.getInt("k" + std::to_string(i), -1) == i;
        EXPECT_EQ(kept, c.keysKept);
        EXPECT_EQ(store.getInt("created"), 1);
        EXPECT_EQ(log.count("write-ahead log"), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(log.contains(std::to_string(commits - c.keysKept) + " committed from it on are lost"));
        }

        fs::path copy;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
            if (name.starts_with("prefs.sqlite-wal.damaged-")) copy = entry.path();
        }
        EXPECT_EQ(!copy.empty(), c.reported);
        if (!copy.empty()) {
            EXPECT_TRUE(test::readBytes(copy) == state.wal) << "the copy differs from the damaged log";
        }
    }
}

} // namespace
} // namespace nj
