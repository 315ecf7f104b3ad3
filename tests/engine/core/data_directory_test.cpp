/*
 * Checks how the directory for saved data is chosen and made: an explicit path first, then
 * XDG_DATA_HOME, then the default below HOME. The tests work in temporary directories and change
 * the environment through a guard that puts it back, so the user's own data directory is not
 * touched.
 */
#include "engine/core/DataDirectory.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace nj {
namespace {

namespace fs = std::filesystem;

/// Sets (or, with nullptr, removes) an environment variable for one test and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied at once because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    // Empty means that the variable was not set, which differs from set to "". The destructor then
    // removes it again.
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsTheXdgRulesAndCreatesTheDirectory) {
    test::TempDir dir;
    const std::string home = (dir / "home").string();
    const std::string xdg = (dir / "xdg").string();
    struct Case {
        const char* xdgDataHome;
        fs::path expected;
        // clang-format off
    } cases[] = {
        {xdg.c_str(),     dir / "xdg" / "needlejump"},
        {nullptr,         dir / "home" / ".local" / "share" / "needlejump"},
        {"",              dir / "home" / ".local" / "share" / "needlejump"},
        {"relative/path", dir / "home" / ".local" / "share" / "needlejump"}, // ignored, as XDG says
    };
    // clang-format on
    ScopedEnv homeEnv("HOME", home.c_str());
    Application::setName({"Needle Jump", "needlejump"}); // the folder goes by the program's one-word name
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "(unset)");
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataDirectory::resolve(), c.expected);
        // The last three cases share one directory, so only the first of them shows that it gets
        // created.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST(DataDirectory, AChosenDirectoryWins) {
    test::TempDir dir;
    ScopedEnv xdgEnv("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(DataDirectory::resolve(dir / "saves" / "one"), dir / "saves" / "one");
    EXPECT_TRUE(fs::is_directory(dir / "saves" / "one"));
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST(DataDirectory, ADirectoryThatCannotBeMadeIsReportedAsNone) {
    test::TempDir dir;
    // A plain file stands where a parent directory is needed, so creation fails even for a user
    // whom permissions would not stop.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    EXPECT_TRUE(DataDirectory::resolve(dir / "file" / "sub").empty());
    EXPECT_TRUE(log.contains("cannot create"));
}

} // namespace
} // namespace nj
