// A healthy store that cannot be written, or whose side files cannot be opened, is never set
// aside: its values are served, changes stay in memory, the player is told once, and the changes
// reach the file once it can be written again.
//
// Permissions mean nothing to root, so each case runs in a child process without it.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace nj {
namespace {

namespace fs = std::filesystem;

struct BlockCase {
    const char* what;
    std::function<void(const fs::path& dir)> block;   ///< makes the store unwritable
    std::function<void(const fs::path& dir)> unblock; ///< takes that back
    const char* named = "";                           ///< the side file the log line names as in the way
};

const auto file = [](const fs::path& dir) { return dir / PreferenceStore::fileName; };
const auto wal = [](const fs::path& dir) { return dir / "prefs.sqlite-wal"; };
const auto shm = [](const fs::path& dir) { return dir / "prefs.sqlite-shm"; };
void mode(const fs::path& path, fs::perms perms) { fs::permissions(path, perms); }
void touch(const fs::path& path) { std::ofstream{path}; }

const BlockCase blockCases[] = {
    {"-wal is a directory", [](const fs::path& d) { fs::create_directory(wal(d)); },
     [](const fs::path& d) { fs::remove(wal(d)); }, "prefs.sqlite-wal is in the way"},
    {"-shm is a directory", [](const fs::path& d) { fs::create_directory(shm(d)); },
     [](const fs::path& d) { fs::remove(shm(d)); }, "prefs.sqlite-shm is in the way"},
    {"-shm cannot be opened", // as one left by another user
     [](const fs::path& d) {
         touch(shm(d));
         mode(shm(d), fs::perms::none);
     },
     [](const fs::path& d) { fs::remove(shm(d)); }, "prefs.sqlite-shm is in the way"},
    {"read-only directory", // a read-only mount behaves alike
     [](const fs::path& d) { mode(d, fs::perms::owner_read | fs::perms::owner_exec); },
     [](const fs::path& d) { mode(d, fs::perms::owner_all); }},
    {"read-only store file", [](const fs::path& d) { mode(file(d), fs::perms::owner_read); },
     [](const fs::path& d) { mode(file(d), fs::perms::owner_read | fs::perms::owner_write); }},
};

TEST(UnwritableStore, IsReadNotSetAsideAndCatchesUpOnceWritable) {
    for (const auto& c : blockCases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string found = test::runUnprivileged(dir.path(), [&] {
            test::ChildChecks check;
            const fs::path store = file(dir.path());
            {
                PreferenceStore first(store);
                first.setInt("totalCoins", 500);
                first.setString("Vibrate", "false");
            }
            const std::string before = test::readBytes(store);
            c.block(dir.path());
            std::vector<std::string> notices;
            {
                LogCapture log;
                PreferenceStore blocked(store);
                check(blocked.getInt("totalCoins") == 500, "the stored coins were not read");
                check(blocked.getString("Vibrate") == "false", "the stored switch was not read");
                check(log.count("cannot be written") == 1, "no single line says the file cannot be written");
                check(*c.named ? log.count(c.named) == 1 : log.count("is in the way") == 0,
                      std::string("the line does not name what is in the way: ") + c.named);
                blocked.onNotSaving([&](const std::string& message) { notices.push_back(message); });
                blocked.setInt("totalCoins", 550);
                blocked.setInt("level", 2);
                check(blocked.getInt("totalCoins") == 550, "the change is not kept in memory");
                check(!blocked.saved(), "a change that cannot be written is claimed saved");
                check(notices.size() == 1, "the player was told " + std::to_string(notices.size()) + " times");
                check(test::readBytes(store) == before, "the store file changed");
                for (const auto& entry : fs::directory_iterator(dir.path()))
                    check(entry.path().filename().string().find("corrupt") == std::string::npos,
                          "a file was set aside: " + entry.path().filename().string());
                c.unblock(dir.path()); // the last attempt, as the store closes, gets through
            }
            PreferenceStore reopened(store);
            check(reopened.getInt("totalCoins") == 550, "the retried change did not reach the file");
            check(reopened.getInt("level") == 2, "the second retried change did not reach the file");
            return check.failed.str();
        });
        EXPECT_EQ(found, "");
    }
}

} // namespace
} // namespace nj
