// The splash scene as the game ships it: it loads without a complaint and shows the game's title
// over a plain background for its two seconds.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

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

} // namespace
} // namespace nj
