// A damaged store file must never crash the game or be written over: it is moved aside with a
// log line, and the game starts on defaults with a fresh file.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <thread>

namespace nj {
namespace {

namespace fs = std::filesystem;

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
}

/// A real store file of several pages, written by the store itself and closed.
std::string realStoreBytes(const fs::path& file) {
    {
        // The inner scope closes the store before its file is read. The 300 values of 100 bytes
        // come to 30,000 bytes, enough to spread over several pages for the cases that cut or
        // overwrite some of them.
        PreferenceStore store(file);
        for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    std::string bytes = test::readBytes(file);
    fs::remove(file);
    return bytes;
}

/// A database that is sound but was not made by this store.
std::string foreignDatabaseBytes(const fs::path& file) {
    // The table has the store's own name, prefs, but other columns, so finding a table of that
    // name is not enough to accept the file.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = test::readBytes(file);
    fs::remove(file);
    return bytes;
}

// One kind of damage. The builder may create a database at the scratch path, but must remove it
// again and hand back only the bytes.
struct DamageCase {
    const char* what;
    std::function<std::string(const fs::path& scratch)> bytes;
};

// clang-format off
const DamageCase damageCases[] = {
    {"garbage bytes",                [](const fs::path&) { return garbage(8192); }},
    {"a few bytes of text",          [](const fs::path&) { return std::string("not a database\n"); }},
    {"header only",                  [](const fs::path&) { return std::string("SQLite format 3\0", 16) + garbage(84); }},
    {"real file cut to two thirds",  [](const fs::path& f) { auto b = realStoreBytes(f); return b.substr(0, b.size() * 2 / 3); }},
    {"real file cut at a page",      [](const fs::path& f) { return realStoreBytes(f).substr(0, 2 * 4096); }},
    {"real file, pages overwritten", [](const fs::path& f) { auto b = realStoreBytes(f); return b.replace(4096, 8192, garbage(8192)); }},
    {"another program's table",      [](const fs::path& f) { return foreignDatabaseBytes(f); }},
};
// clang-format on

fs::path movedFile(const fs::path& dir) {
    // Directory order is unspecified, and a moved log has the same prefix as its database, so
    // names ending in -wal are skipped. Returns an empty path when nothing was moved aside.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) return entry.path();
    }
    return {};
}

TEST(CorruptFile, IsMovedAsideAndTheGameStartsOnDefaults) {
    for (const auto& c : damageCases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir / PreferenceStore::fileName;
        // The store's own path serves as scratch space, which works because the builders delete
        // what they make there.
        const std::string original = c.bytes(file);
        test::writeBytes(file, original);

        // Stays in place across both openings, so the count of one at the end shows that the fresh
        // file was accepted and not moved aside as well.
        LogCapture log;
        {
            PreferenceStore store(file);
            EXPECT_EQ(log.count("moved it to"), 1);
            EXPECT_TRUE(store.entries().empty());
            EXPECT_EQ(store.getInt("totalCoins"), 0);
            EXPECT_EQ(store.getString("key1", "default"), "default");
            store.setInt("totalCoins", 50);
            EXPECT_TRUE(store.saved());
        }
        const fs::path moved = movedFile(dir.path());
        ASSERT_FALSE(moved.empty());
        // Compared as a bool, so a mismatch prints the message instead of thousands of raw bytes.
        EXPECT_TRUE(test::readBytes(moved) == original) << "the moved file differs from the damaged one";

        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.getInt("totalCoins"), 50);
        EXPECT_EQ(log.count("moved it to"), 1);
    }
}

TEST(CorruptFile, TakesItsWriteAheadLogAlong) {
    test::TempDir dir;
    const fs::path file = dir / PreferenceStore::fileName;
    // Replayed into a fresh database, this log would bring back pages of the damaged one.
    const std::string log = garbage(4096);
    // SQLite finds a log by its name, the database name plus -wal. Moving only the database would
    // leave this log lying next to the fresh file.
    test::writeBytes(file, garbage(8192));
    test::writeBytes(dir / "prefs.sqlite-wal", log);

    PreferenceStore store(file);
    store.setInt("level", 1);
    const fs::path moved = movedFile(dir.path());
    ASSERT_FALSE(moved.empty());
    // The log must keep the pairing by name: it ends up at the moved database's name plus -wal,
    // with its bytes unchanged.
    EXPECT_TRUE(test::readBytes(moved.string() + "-wal") == log);
    EXPECT_EQ(store.getInt("level"), 1);
}

TEST(CorruptFile, ARowWhoseValueDoesNotFitItsTypeIsPresentButBroken) {
    struct Case {
        const char* row; ///< SQL values (key, type, value)
        const char* key;
        const char* listed; ///< its type and value as `prefs list` shows them
    };
    // clang-format off
    const Case cases[] = {
        // row                                   key        listed
        {"('_timer', 'int', '11:00:00')",        "_timer",  "int 11:00:00"},    // text where a number belongs
        {"('_timer', 'string', NULL)",           "_timer",  "string NULL"},
        {"('big', 'int', 5000000000)",           "big",     "int 5000000000"},  // beyond 32 bits
        {"('volume', 'float', 'loud')",          "volume",  "float loud"},
        {"('odd', 'blob', x'0001')",             "odd",     "blob 2 bytes"},    // a type word of no one's
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        test::TempDir dir;
        const fs::path file = dir / PreferenceStore::fileName;
        { PreferenceStore(file).setInt("level", 3); }
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        ASSERT_EQ(
            sqlite3_exec(db, (std::string("INSERT INTO prefs VALUES ") + c.row).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);

        LogCapture capture;
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("level"), 3);
        // Present, so a reader does not take it for a fresh install; every typed read its default.
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -1), -1);
        EXPECT_EQ(store.getFloat(c.key, -1), -1);
        EXPECT_EQ(store.getString(c.key, "default"), "default");
        EXPECT_EQ(capture.count("does not fit its type"), 1);
        const auto entries = store.entries();
        const auto row = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == c.key; });
        ASSERT_NE(row, entries.end());
        EXPECT_EQ(std::string(prefTypeName(row->second)) + " " + std::get<BrokenPref>(row->second).value, c.listed);
        EXPECT_TRUE(movedFile(dir.path()).empty());

        // A write replaces it, as any value.
        store.setString(c.key, "12:00:00");
        EXPECT_EQ(PreferenceStore(file).getString(c.key), "12:00:00");
    }
}

TEST(CorruptFile, AFileThatLooksDamagedButIsWholeAMomentLaterKeepsItsValues) {
    // Another process writing the file at that moment can show a header that is not there yet:
    // only damage still found at a second look moves the file.
    test::TempDir dir;
    const fs::path file = dir / PreferenceStore::fileName;
    {
        PreferenceStore store(file);
        store.setInt("totalCoins", 750);
        store.setString("_timer", "10:00:00");
    }
    const std::string whole = test::readBytes(file);
    std::string scrambled = whole;
    scrambled.replace(0, 16, "not a database!!");
    test::writeBytes(file, scrambled);

    // The file is whole again as soon as the store has read it once.
    const int watch = ::inotify_init();
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_CLOSE_NOWRITE), 0);
    std::thread writer([&] {
        alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 10'000) == 1 && ::read(watch, event, sizeof event) > 0) test::writeBytes(file, whole);
    });
    LogCapture log;
    PreferenceStore store(file);
    writer.join();
    ::close(watch);

    EXPECT_EQ(store.getInt("totalCoins"), 750);
    EXPECT_EQ(store.getString("_timer"), "10:00:00");
    EXPECT_EQ(log.count("moved it to"), 0);
    EXPECT_TRUE(movedFile(dir.path()).empty());
}

} // namespace
} // namespace nj
