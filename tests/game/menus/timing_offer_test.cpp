// The win and fail panels' offer of the TIMING screen: made once the first touch presses land
// over 40 ms late, once only, opening the calibration or closing for good.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/TimingOffer.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace nj {
namespace {

constexpr const char* failPanel = "MainMenu/MenuCanvas/LevelFailPanel";
constexpr const char* offer = "MainMenu/MenuCanvas/LevelFailPanel/TimingOffer/Card";

class TimingOfferTest : public test::GameSceneFixture {
protected:
    TimingOfferTest() {
        TimingOffer::reset();
        open("Casel");
    }
    ~TimingOfferTest() override { TimingOffer::reset(); }

    /// Puts the fail panel up (as a loss does) and says whether the offer shows on it.
    bool offered() {
        SceneObject* panel = scene().find("MainMenu/MenuCanvas")->findChild("LevelFailPanel");
        panel->setActive(false);
        panel->setActive(true);
        step();
        return scene().find(offer) != nullptr;
    }
    void press(const std::string& button) {
        scene().find(std::string(offer) + "/" + button)->getComponent<Button>()->click();
    }
};

TEST_F(TimingOfferTest, LateTouchesBringTheOfferOnceAndItOpensTheCalibration) {
    for (int ms : {70, 90, 20, 110, 95}) {
        EXPECT_FALSE(offered()) << "not before the first presses are in";
        TimingOffer::notePress(ms);
    }
    ASSERT_TRUE(offered());
    EXPECT_EQ(scene().find(std::string(offer) + "/Message")->getComponent<Text>()->text,
              "Your presses land about 90 ms late: set TIMING?");
    EXPECT_EQ(Prefs::getInt("timingOffered"), 1);
    press("SetTimingBtn");
    EXPECT_TRUE(scene().find("MainMenu/MenuCanvas/TimingPanel")) << "the calibration, over the panel";
    EXPECT_FALSE(scene().find(offer));
    EXPECT_FALSE(offered()) << "offered once";
}

TEST_F(TimingOfferTest, PressesOnTimeMakeNoOfferAndNotNowClosesItForGood) {
    for (int ms : {10, -30, 45, 20, 35}) TimingOffer::notePress(ms);
    EXPECT_FALSE(offered()) << "a median of 20 ms late";
    TimingOffer::reset();
    for (int ms : {60, 60, 60, 60, 60}) TimingOffer::notePress(ms);
    ASSERT_TRUE(offered());
    press("NotNowBtn");
    EXPECT_FALSE(scene().find(offer));
    EXPECT_FALSE(scene().find("MainMenu/MenuCanvas/TimingPanel"));
    EXPECT_FALSE(offered());
}

} // namespace
} // namespace nj
