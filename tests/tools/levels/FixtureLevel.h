// A level-play stand-in for the checker's and the autoplay player's tests, whose needle and
// outcomes the test controls: the needle "pin" sweeps ±100° at levels[level] degrees a second
// (a triangle wave) from the tap on; a press decides at once by the needle's zone: centre wins
// a second later, off-centre loses (or wins, on a level marked broken), outer is ignored; no
// press within countTimer seconds is a time-out. It logs the game's outcome line and then where
// the truck ended: a weak launch a second later, 12.5 m before the finish (6.0 m past it on a
// level marked so).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestPaths.h"
#include "tools/levels/GameBindings.h"

#include <string>
#include <vector>

namespace nj::test {

class FixtureLevel : public Component {
public:
    std::vector<float> sweepSpeeds; ///< per level: the needle's sweep, degrees per second
    std::vector<int> PlayerCar;     ///< one entry per truck
    std::vector<int> offCentreWins; ///< levels where an off-centre press wins (broken on purpose)
    std::vector<int> weakEndsPast;  ///< levels where an off-centre launch ends past the finish (broken on purpose)
    int countTimer = 3;             ///< seconds to press after the tap

    void TaptoPlay();
    void TruckBoost();
    void ClaimDaily(); ///< the daily reward panel's claim: closes the panel
    void update() override;
    static void describe(TypeInfo<FixtureLevel>& t);

private:
    Routine countDown();
    Routine winLater();
    void report(const std::string& result);
    Routine endLater(std::string line);

    bool swinging_ = false;
    bool decided_ = false;
    double swingTime_ = 0;
};

/// A content directory holding a build order ("Splash", "Fixture", "Empty": the first and last
/// hold nothing) and the fixture scene: a full
/// screen tap-to-play button over a gas button, and the needle; with `dailyPanel`, a daily reward
/// panel over all of it whose claim button closes it. Installed as the first content root while
/// it lives.
class FixtureContent {
public:
    /// `levelFields`: fields of FixtureLevel as JSON text, e.g. R"("Levels": [200], "PlayerCar": [0])".
    explicit FixtureContent(const std::string& levelFields, bool dailyPanel = false);
    ~FixtureContent();

private:
    TempDir dir_;
};

/// Where the checker and the autoplay player meet the fixture: its level play and its controls.
GameBindings fixtureBindings();

} // namespace nj::test
