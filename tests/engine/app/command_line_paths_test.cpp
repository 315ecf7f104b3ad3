// Paths on the command line that cannot be used are refused with one line naming the option,
// before anything reads or writes them; none of them throws.
#include "engine/app/CommandLinePaths.h"

#include "tests/support/TestPaths.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace nj {
namespace {

namespace fs = std::filesystem;

// Sets up one AppOptions after another, each with a single path that is wrong in its own way, and
// asks commandLinePathProblem for the line it would print. A table covers the refusals and one run
// where every path is usable. Longer checks then follow what the call leaves on disk, since it
// also makes a usable data directory, and a last test closes a directory to the user running it.
struct PathCase {
    const char* what;
    // A function rather than ready options, because the scratch directory the paths hang from is
    // new for each case and unknown when the table is built.
    std::function<void(AppOptions&, const fs::path& scratch)> set;
    const char* problem; ///< "" for none; else a part of the one line
};

// Longer than the 255 bytes common file systems allow for one name, so it fails as a name wherever
// it is placed.
const std::string longName(300, 'y');

// clang-format off
const PathCase pathCases[] = {
    // what                              options                                                                                                problem
    {"every path usable",                [](AppOptions& o, const fs::path& s) { o.dataDir = s / "data"; o.content = s; o.script = s / "file"; o.scene = "Casel";
                                                                                o.screenshot = s / "shot.png"; },                                  ""},
    {"data directory name too long",     [](AppOptions& o, const fs::path& s) { o.dataDir = s / longName; },                                        "--data-dir "},
    {"data directory is a file",         [](AppOptions& o, const fs::path& s) { o.dataDir = s / "file"; },                                          "not a directory"},
    {"data directory under a file",      [](AppOptions& o, const fs::path& s) { o.dataDir = s / "file" / "data"; },                                 "--data-dir "},
    {"content is a file",                [](AppOptions& o, const fs::path& s) { o.content = s / "file"; },                                          "--content "},
    {"content is missing",               [](AppOptions& o, const fs::path& s) { o.content = s / "none"; },                                          "no such directory"},
    {"script is a directory",            [](AppOptions& o, const fs::path& s) { o.script = s; },                                                    "--script "},
    {"script is missing",                [](AppOptions& o, const fs::path& s) { o.script = s / "none"; },                                           "no such file"},
    {"scene climbs out",                 [](AppOptions& o, const fs::path&) { o.scene = "../../etc/passwd"; },                                       "cannot leave the content directory"},
    {"scene climbs out midway",          [](AppOptions& o, const fs::path&) { o.scene = "levels/../../x"; },                                         "cannot leave the content directory"},
    {"scene is an absolute path",        [](AppOptions& o, const fs::path&) { o.scene = "/tmp/x"; },                                                 "cannot leave the content directory"},
    {"scene name with a line break",     [](AppOptions& o, const fs::path&) { o.scene = "Casel\nerror: fake"; },                                    "control characters"},
    {"scene name too long for a file",   [](AppOptions& o, const fs::path&) { o.scene = longName; },                                                 "too long"},
    {"screenshot into a missing folder", [](AppOptions& o, const fs::path& s) { o.screenshot = s / "none" / "shot.png"; },                          "--screenshot "},
    {"screenshot onto a directory",      [](AppOptions& o, const fs::path& s) { o.screenshot = s; },                                                "is a directory"},
    {"prefs on a missing directory",     [](AppOptions& o, const fs::path& s) { o.dataDir = s / "a" / "missing"; o.prefsCommand.emplace(); },        "prefs makes none"},
};
// clang-format on

TEST(CommandLinePaths, RefusesWhatCannotBeUsedInOneLine) {
    for (const auto& c : pathCases) {
        SCOPED_TRACE(c.what);
        test::TempDir scratch;
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the options are checked; the cases that need a plain file in the way use it.
        std::ofstream(scratch / "file") << "x";
        AppOptions options;
        c.set(options, scratch.path());
        const std::string problem = commandLinePathProblem(options);
        // The usable row needs its own branch: searching for "" succeeds in any text, so the find
        // below would accept every problem.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            // The scene name with a line break would otherwise print a second line that looks like
            // an error of its own.
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
            // The long name alone is 300 characters, so a message quoting it in full cannot pass.
            EXPECT_LT(problem.size(), 300u) << "a long path is cut";
        }
    }
    // The usable data directory was made; a refused run makes nothing.
    test::TempDir scratch;
    // The data directory is good and the content is not. Nothing may be made for such a run, not
    // even the parent "made", so the directory has to wait until the other paths have passed.
    AppOptions options;
    options.dataDir = scratch / "made" / "data";
    options.content = scratch / "none";
    EXPECT_NE(commandLinePathProblem(options), "");
    EXPECT_FALSE(fs::exists(scratch / "made"));
    // With the bad path gone the same options pass, and both missing levels, "made" and "data",
    // are created.
    options.content.clear();
    EXPECT_EQ(commandLinePathProblem(options), "");
    EXPECT_TRUE(fs::is_directory(scratch / "made" / "data"));
    options.dataDir = scratch / "a" / "missing";
    // An empty word list is enough: having a prefs command at all is what turns a missing
    // directory from one to make into one to refuse.
    options.prefsCommand.emplace();
    EXPECT_NE(commandLinePathProblem(options), "");
    EXPECT_FALSE(fs::exists(scratch / "a")) << "prefs reads a store a game made, and makes no directory";
}

// Runs without privileges because root passes permission checks, and the closed directory would
// stop nothing.
TEST(CommandLinePaths, ADataDirectoryThatCannotBeSearchedIsRefused) {
    test::TempDir scratch;
    const std::string found = test::runUnprivileged(scratch.path(), [&] {
        test::ChildChecks check;
        // Made before the parent is closed: the data directory does exist, and only the way to it
        // is barred.
        fs::create_directories(scratch / "closed" / "data");
        fs::permissions(scratch / "closed", fs::perms::none);
        AppOptions options;
        options.dataDir = scratch / "closed" / "data";
        const std::string problem = commandLinePathProblem(options);
        // The first letter is left off so that "Permission" and "permission" both match.
        check(problem.find("--data-dir") != std::string::npos && problem.find("ermission denied") != std::string::npos,
              "got \"" + problem + "\"");
        fs::permissions(scratch / "closed", fs::perms::owner_all); // so that the scratch directory can go
        return check.failed.str();
    });
    // Failed checks come back as text, so an empty string means that they all held, and anything
    // else is shown in the failure.
    EXPECT_EQ(found, "");
}

} // namespace
} // namespace nj
