// The game as a player or a tester starts it: the splash hands over to the first game scene,
// broken content stops start-up with status 2 and one line, a data directory in use stops a
// second game, the prefs command line.
#include "engine/app/DataDirectoryLock.h"
#include "engine/core/Application.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace nj {
namespace {

using test::runGame;

// Gives a byte offset, not a line number, so two results compare in the order the texts were
// printed. A missing text gives npos, the largest size_t.
std::size_t lineOf(const std::string& output, const std::string& text) { return output.find(text); }

TEST(Startup, SplashLoadsTheThemeOfAFreshInstallAfterTwoSecondsAndItsFirstFrameRuns) {
    test::TempDir data;
    // Three seconds leave one second after the splash's two, enough for the first frame of the
    // next scene to be logged.
    const test::GameRun r = runGame("--headless --seconds 3 --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::size_t splash = lineOf(r.output, "Splash: showing for 2 s");
    const std::size_t load = lineOf(r.output, "Splash: loading \"Casel\" at 2 s");
    const std::size_t started = lineOf(r.output, "scene load started: \"Casel\" (asynchronous)");
    // The time is left open on purpose: "2.0" matches a first frame at exactly 2.0 s as well as
    // one a few hundredths later.
    const std::size_t first = lineOf(r.output, "scene \"Casel\": first frame at 2.0");
    // These four must be fatal. npos is larger than every real offset, so a missing last line
    // would otherwise pass the order checks below.
    ASSERT_NE(splash, std::string::npos) << r.output;
    ASSERT_NE(load, std::string::npos) << r.output;
    ASSERT_NE(started, std::string::npos) << r.output;
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << "the audio library's own lines got through";
    EXPECT_LT(splash, load);
    EXPECT_LT(load, started);
    EXPECT_LT(started, first);
    // The log file in the data directory holds the same lines.
    std::ifstream log(data.path() / "needlejump.log");
    // Read only after runGame has returned with the run's status, so the game is no longer writing
    // the log.
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Splash: loading \"Casel\" at 2 s"), std::string::npos);
}

TEST(Startup, TheGameHasItsRendererAndDrawsAScreenshot) {
    // The window reaches the app only through the start-up registration: without it the game
    // would run without one, and say so.
    test::TempDir data;
    const auto shot = data.path() / "shot.png";
    // No --headless here: a picture needs a rendered frame, and the command line refuses the two
    // options together.
    const test::GameRun r = runGame("--screenshot " + shot.string() + " --at 0.5 --data-dir " + data.path().string());
    // Checked before the skip below, so a build that lost its renderer fails even on a machine
    // that could not open a window anyway.
    EXPECT_EQ(r.output.find("no renderer in this build"), std::string::npos) << r.output;
    if (r.output.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
    EXPECT_EQ(r.status, 0) << r.output;
    // file_size throws for a file that does not exist. The missing picture counts as 0 bytes
    // instead, which fails the check and still prints the run's output.
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 1000u) << r.output;
}

TEST(Startup, AScreenshotAtTheRunsLastMomentIsTakenAndOneAfterItIsAFailure) {
    // The status and the file are checked separately: a run that reaches its end without the
    // picture must report 1, not 0, and leave no file behind.
    struct Case {
        const char* args;
        int status;
        bool written;
    };
    const Case cases[] = {
        {"--at 0.5 --seconds 0.5", 0, true},  // the last frame ends at 0.5 s: it is the picture
        {"--at 0.25 --seconds 0.5", 0, true}, // taken on the way
        {"--at 2 --seconds 0.5", 1, false},   // never reached: not a success
    };
    for (const Case& c : cases) {
        test::TempDir data;
        const auto shot = data.path() / "shot.png";
        const test::GameRun r =
            runGame("--screenshot " + shot.string() + " " + c.args + " --data-dir " + data.path().string());
        // GTEST_SKIP returns from the whole test, so the first case that finds no window ends the
        // remaining ones too.
        if (r.output.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_EQ(std::filesystem::exists(shot), c.written) << c.args << "\n" << r.output;
        if (!c.written) {
            EXPECT_NE(r.output.find("no picture was taken"), std::string::npos) << r.output;
        }
    }
}

// Each case writes one broken file into an otherwise empty content directory, then expects the
// error to name the file and the JSON path of the fault. Indexes count from 0: in Big.json the bad
// number sits in the second object, hence objects[1].
TEST(Startup, BrokenContentStopsStartUpWithStatusTwoAndOneLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* args;
        const char* error;
    };
    const Case cases[] = {
        {"build.json", "{ \"scenes\": [", "", "build.json: (top): "},
        {"scenes/Bad.json", R"({ "objects": [ { "components": [ { "type": "NoSuchThing" } ] } ] })", "--scene Bad",
         "scenes/Bad.json: objects[0].components[0].type: unknown type NoSuchThing"},
        {"scenes/Big.json", R"({ "objects": [ { "name": "a" }, { "components": [ { "fields": { "x": 1e999 } } ] } ] })",
         "--scene Big", "scenes/Big.json: objects[1].components[0].fields.x: "}, // beyond a double
    };
    for (const Case& c : cases) {
        test::TempDir content, data;
        // Needed before the write below, because ofstream creates a file but not the folders above
        // it.
        std::filesystem::create_directories(content.path() / "scenes");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the file.
        std::ofstream(content.path() / c.file) << c.text;
        const test::GameRun r = runGame(std::string("--headless --seconds 1 --content ") + content.path().string() +
                                        " --data-dir " + data.path().string() + " " + c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        // Searched as a part of the output, because two of the expected texts stop at the colon
        // and leave the wording of the reason open.
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
}

TEST(Startup, CommandLineUsage) {
    // clang-format off
    struct Case { const char* args; int status; const char* text; };
    const Case cases[] = {
        {"--help",                 0, "--screenshot FILE"},
        {"--frobnicate",           2, "unknown option --frobnicate"},
        {"--seconds soon",         2, "bad value for --seconds"},
        {"--window 10x10",         2, "bad value for --window"},
        {"--headless --frames 3",  0, "run ended after 3 frames"},
        {"--seconds nan",          2, "bad value for --seconds"},          // from_chars takes it
        {"--headless --screenshot x.png", 2, "--screenshot needs a rendered frame"}, // would never end
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one run's log, lock and store from affecting the
        // next.
        test::TempDir data;
        const test::GameRun r = runGame(std::string(c.args) + " --data-dir " + data.path().string());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.text), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Startup, TerminateSignalEndsARunCleanly) {
    test::TempDir data;
    // Both strings are built before the fork, so the child has nothing to do but exec.
    const std::string game = (test::binaryDir() / "src/needlejump").string();
    const std::string dir = data.path().string();
    // Forked here instead of using runGame, because the test needs the process id to signal the
    // game while it is still running.
    const pid_t child = ::fork();
    // exec returns only when it fails. _exit then ends the child at once, without going on into
    // the rest of the test or running the parent's exit handlers; 127 fails the status check at
    // the end.
    if (child == 0) {
        ::execl(game.c_str(), game.c_str(), "--headless", "--realtime", "--seconds", "60", "--data-dir", dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    // Signal once the game is running (its log names the first scene), not after a guess at
    // how long start-up takes on a busy machine.
    const auto logFile = data.path() / "needlejump.log";
    // Waits at most 400 x 25 ms = 10 s. With --realtime and 60 s to play, the game cannot finish
    // by itself during this wait and the next. If the line never appears, the signal is sent all
    // the same.
    for (int i = 0; i < 400; ++i) {
        std::ifstream log(logFile);
        std::stringstream text;
        text << log.rdbuf();
        if (text.str().find("scene \"Splash\": first frame") != std::string::npos) break;
        ::usleep(25 * 1000);
    }
    ::kill(child, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        // With WNOHANG waitpid returns 0 while the child runs and its pid once it has ended. That
        // call also reaps it, so the loop must stop there and not wait for the same pid again.
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) ::usleep(50 * 1000);
    }
    // SIGKILL cannot be caught, so the blocking wait returns. Reaping the child here also means no
    // game is still using the temporary directory when it is removed.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "still running 5 s after SIGTERM";
    }
    // A process killed by SIGTERM's default action has not exited in this sense, so this proves
    // that the game handled the signal and left by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Startup, PathsThatCannotBeUsedEndTheRunWithOneLine) {
    // clang-format off
    struct Case { const char* args; const char* text; };
    const Case cases[] = {
        // args ({} is a scratch directory holding the file "file")        text
        {"prefs list --data-dir {}/LONG",                                  "File name too long"},
        {"--headless --frames 1 --data-dir {}/LONG",                       "File name too long"},
        {"--headless --frames 1 --data-dir {}/file",                       "--data-dir"},
        {"--headless --frames 1 --content {}/file",                        "--content"},
        {"--headless --frames 1 --script {}",                              "--script"},
        {"--headless --frames 1 --scene ../scenes/Casel",                  "cannot leave the content directory"},
        {"--frames 1 --screenshot {}/none/shot.png",                       "--screenshot"},
    };
    // clang-format on
    for (const Case& c : cases) {
        test::TempDir scratch;
        std::ofstream(scratch / "file") << "x";
        std::string args = c.args;
        // A loop, so that an argument line may name the scratch directory more than once.
        for (std::size_t at; (at = args.find("{}")) != std::string::npos;) args.replace(at, 2, scratch.path().string());
        // 300 characters exceed the 255 bytes that common file systems allow for one name, so the
        // system itself refuses the path.
        if (const std::size_t at = args.find("LONG"); at != std::string::npos)
            args.replace(at, 4, std::string(300, 'y'));
        const test::GameRun r = runGame(args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.text), std::string::npos) << c.args << "\n" << r.output;
        // One newline means the message is the whole output: no log lines before it and no second
        // report after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << "\n" << r.output;
        // Matters for the screenshot case, whose folder "none" does not exist: the path has to be
        // refused, not made usable by creating it.
        EXPECT_FALSE(std::filesystem::exists(scratch / "none")) << "the screenshot's folder was made";
    }
}

TEST(Startup, ASecondGameOnADataDirectoryInUseRefusesInOneLineAndPrefsStillWorks) {
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    {
        // Must come before the lock is taken, and the name must match the game's own, or the two
        // would look at different lock files and the second game would start.
        Application::setName({"Needle Jump", "needlejump"}); // the lock file the game looks at
        const DataDirectoryLock running(data.path());        // a game running there, as the lock says
        ASSERT_EQ(running.state(), DataDirectoryLock::State::Held);
        // Run while this process holds the lock. Status 1 tells a busy directory from the 2 given
        // for bad arguments or content.
        const test::GameRun second = runGame("--headless --seconds 30" + dir);
        EXPECT_EQ(second.status, 1) << second.output;
        EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
        EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
        EXPECT_FALSE(std::filesystem::exists(data / "needlejump.log")) << "the running game's log is left alone";
        // Still inside the block, so the lock is held while prefs writes to the same directory.
        EXPECT_EQ(runGame("prefs set totalCoins int 500" + dir).status, 0) << "prefs works beside a game";
    }
    // The lock object went out of scope with the block above, so the directory is free and the
    // same command line now starts a game.
    const test::GameRun after = runGame("--headless --frames 2" + dir);
    EXPECT_EQ(after.status, 0) << after.output;
}

TEST(Startup, PrefsCommandChecksTheGameKeys) {
    test::TempDir data;
    const std::string dir = data.path().string();
    // --data-dir before the verb, as the usage line has it.
    EXPECT_EQ(runGame("--data-dir " + dir + " prefs set MusicVolume float 0.5").status, 0);
    // A number of the right type but outside the key's range is refused, and the stored 0.5 must
    // survive it, as the last line of this test confirms.
    const test::GameRun negative = runGame("--data-dir " + dir + " prefs set MusicVolume float -1");
    EXPECT_EQ(negative.status, 2);
    EXPECT_NE(negative.output.find("accepted: 0 to 1"), std::string::npos) << negative.output;
    // A wrong type, unlike a wrong range, is only warned about: the command still succeeds.
    const test::GameRun retyped = runGame("prefs set totalCoins string lots --data-dir " + dir);
    EXPECT_EQ(retyped.status, 0);
    EXPECT_NE(retyped.output.find("warning: the game reads \"totalCoins\" as int"), std::string::npos)
        << retyped.output;
    // Compared whole, so the value and its newline must be all that is printed, ready for use in a
    // script.
    EXPECT_EQ(runGame("prefs get MusicVolume --data-dir " + dir).output, "0.5\n");
}

TEST(Startup, PrefsWithoutAVerbGivesItsUsageAndRunsNoGame) {
    // The option is tried on both sides of the word, since either order must be recognised as the
    // prefs command and not as a request to play.
    for (const char* args : {"--data-dir {} prefs", "prefs --data-dir {}"}) {
        SCOPED_TRACE(args);
        test::TempDir data;
        std::string line = args;
        line.replace(line.find("{}"), 2, data.path().string());
        const test::GameRun r = runGame(line);
        EXPECT_EQ(r.status, 2);
        // Tested at the start of the output, so nothing may be printed ahead of the usage line.
        EXPECT_TRUE(r.output.starts_with("usage: needlejump [--data-dir DIR] prefs list")) << r.output;
        EXPECT_FALSE(std::filesystem::exists(data / "needlejump.log")) << "the game ran";
    }
}

TEST(Startup, PrefsCommandReadsWhatTheGameStoreHolds) {
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    // Each command is a process of its own, so the value can reach the next one only through the
    // store in the data directory.
    EXPECT_EQ(runGame("prefs set totalCoins int 250" + dir).status, 0);
    const test::GameRun get = runGame("prefs get totalCoins" + dir);
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output, "250\n");
    // A key that is not stored gives 1, which a script can tell from the 2 of a refused command.
    EXPECT_EQ(runGame("prefs get nothingHere" + dir).status, 1);
    // The listing separates key, type and value by tabs, in that order.
    EXPECT_NE(runGame("prefs list" + dir).output.find("totalCoins\tint\t250"), std::string::npos);
}

} // namespace
} // namespace nj
