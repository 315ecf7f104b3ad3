// The stored "graphicsQuality" on the real program: the prefs command takes the four levels and
// refuses any other text; a drawn run at a fixed level tells the frames it presented and the
// 3D scale it drew them at.
#include "tests/support/GameRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace nj {
namespace {

TEST(GraphicsQuality, ThePrefsCommandTakesTheFourLevelsOnly) {
    test::TempDir data;
    const std::string dir = " --data-dir " + data.path().string();
    // clang-format off
    struct Case { const char* value; bool taken; };
    const Case cases[] = {
        // value      taken
        { "auto",     true  },
        { "high",     true  },
        { "medium",   true  },
        { "low",      true  },
        { "ultra",    false },  // no such level
        { "Low",      false },  // names are exact
        { "''",       false },  // empty
    };
    // clang-format on
    for (const Case& c : cases) {
        const test::GameRun r = test::runGame(std::string("prefs set graphicsQuality string ") + c.value + dir);
        EXPECT_EQ(r.status == 0, c.taken) << c.value << ": " << r.output;
        if (!c.taken) {
            EXPECT_NE(r.output.find("auto, high, medium or low"), std::string::npos) << r.output;
        }
    }
    EXPECT_EQ(test::runGame("prefs get graphicsQuality" + dir).output, "low\n"); // the last one taken
}

TEST(GraphicsQuality, ADrawnRunTellsItsPresentedFramesAndTheirScale) {
    test::TempDir data;
    // See FrameStats.ADrawnRun... for why the leak check is off after a drawn run.
    const test::GameRun r =
        test::runGame("--window 64x64 --seconds 1 --stats --quality medium --data-dir " + data.path().string(),
                      "LSAN_OPTIONS=detect_leaks=0");
    if (r.output.find("window: 64 x 64") == std::string::npos) GTEST_SKIP() << "no GL window here";
    ASSERT_EQ(r.status, 0) << r.output;
    int frames = -1;
    bool scale = false;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        int n = 0, end = 0;
        double seconds = 0, fps = 0;
        const char* form = "stats: presented %d frames in %lf s (%lf fps)%n";
        if (std::sscanf(line.c_str(), form, &n, &seconds, &fps, &end) == 3 && std::size_t(end) == line.size() &&
            seconds > 0 && fps > 0)
            frames = n;
        scale = scale || line == "stats: scale p50 0.750 min 0.750"; // medium's three quarters, every frame
    }
    EXPECT_GT(frames, 0) << r.output;
    EXPECT_TRUE(scale) << r.output;
}

} // namespace
} // namespace nj
