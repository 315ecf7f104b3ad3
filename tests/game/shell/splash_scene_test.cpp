// The splash scene as the game ships it: it loads without a complaint and shows the game's title
// over a plain background for its two seconds, while the next scene is built, unstarted, for the
// switch at the end of them.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <thread>

namespace nj {
namespace {

using SplashSceneTest = test::SceneFixture;

TEST_F(SplashSceneTest, ShowsTheTitleOverAPlainBackgroundWithoutComplaint) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::openNow("Splash"));
    step();
    const Material& sky = RenderSettings::of(scene()).skyOrDefault();
    EXPECT_EQ(sky.sky.top, sky.sky.horizon);
    EXPECT_EQ(sky.sky.horizon, sky.sky.ground);
    EXPECT_FLOAT_EQ(sky.sky.clouds, 0);
    EXPECT_FLOAT_EQ(sky.sky.sunSize, 0);
    bool titled = false;
    for (const Text* t : scene().findComponents<Text>()) titled = titled || t->text == "NEEDLE JUMP";
    EXPECT_TRUE(titled);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("unknown key"), std::string::npos) << line;
    }
}

TEST_F(SplashSceneTest, BuildsTheNextSceneWhileItShowsAndOpensThatVeryOneAfterTwoSeconds) {
    ASSERT_TRUE(SceneManager::openNow("Splash"));
    const long switches = SceneManager::sceneSwitches();
    Scene* next = nullptr;
    while (!next && Time::time() < 1.5f) {
        step();
        next = SceneManager::builtAhead();
        if (!next) std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the worker builds on
    }
    // The splash's two seconds are game time, stepped here faster than a loaded machine may
    // build: give the worker wall time to finish before the check, without stepping on.
    for (int waits = 0; !next && waits < 6000; ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        next = SceneManager::builtAhead();
    }
    ASSERT_NE(next, nullptr) << "built while the splash shows";
    EXPECT_EQ(next->buildIndex(), 1);
    while (SceneManager::activeSceneName() == "Splash" && Time::time() < 3) {
        EXPECT_FALSE(next->started()) << "nothing of it runs before the switch, at " << Time::time() << " s";
        step();
    }
    EXPECT_EQ(SceneManager::activeScene(), next) << "the scene built ahead, not a second build";
    EXPECT_EQ(SceneManager::sceneSwitches(), switches + 1);
    EXPECT_NEAR(Time::time(), 2, 0.05);
}

} // namespace
} // namespace nj
