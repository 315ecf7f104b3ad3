// Casel's ten levels as the scene holds them: each is built from the level pieces with its
// spawn point, ramp trigger, finish trigger and slowing zone, starts switched off, and asks more
// of the player than the one before it (a gap at least as long, off a ramp at least as steep);
// level play gets an entry for every level in each of its per-level arrays; the arena's show
// (drifting sun, circling blimp and birds, scrolling ribbon boards, flashing scoreboard) and the
// service trucks that cross the pit in the last two levels are there.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/effects/MoveFlare.h"
#include "game/effects/SwapTexture.h"
#include "game/effects/TextureScroll.h"
#include "game/effects/Waypoints.h"
#include "game/play/CarController.h"
#include "game/play/GameManager.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using CaselLevelsTest = test::SceneFixture;

/// The descendants of `root` carrying `tag`, inactive ones included.
std::vector<SceneObject*> tagged(SceneObject& root, std::string_view tag) {
    std::vector<SceneObject*> found;
    if (root.compareTag(tag)) found.push_back(&root);
    for (const auto& child : root.children())
        for (SceneObject* o : tagged(*child, tag)) found.push_back(o);
    return found;
}

bool isTrigger(const SceneObject& o) {
    const auto* c = o.getComponent<Collider>();
    return c && c->isTrigger;
}

TEST_F(CaselLevelsTest, TenLevelsEachWithItsTriggersGrowingHarder) {
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    SceneObject* track = SceneManager::activeScene()->find("CaselTrack");
    ASSERT_NE(track, nullptr);
    float lastGap = 0, lastRampLength = 1e9f;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        SceneObject* level = track->findChild("Level" + std::to_string(i));
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->activeSelf()) << "level play switches on the one it plays";
        EXPECT_NE(level->findChild("SpawnPoint"), nullptr);
        const auto ramps = tagged(*level, "ramp"), finishes = tagged(*level, "complete");
        ASSERT_EQ(ramps.size(), 1u);
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_TRUE(isTrigger(*ramps[0]));
        EXPECT_TRUE(isTrigger(*finishes[0]));
        ASSERT_NE(level->findChild("SlowZone"), nullptr);
        EXPECT_TRUE(isTrigger(*level->findChild("SlowZone")));

        // The pit and the ramp are laid out by their length along the track (their z scale).
        const float gap = level->findChild("Pit")->transform().localScale().z;
        const float rampLength = level->findChild("Ramp")->transform().localScale().z;
        EXPECT_GE(gap, lastGap) << "no gap shorter than the level before";
        EXPECT_LE(rampLength, lastRampLength) << "no ramp gentler than the level before";
        lastGap = gap;
        lastRampLength = rampLength;
    }
    EXPECT_GT(lastGap, 4 * track->findChild("Level0/Pit")->transform().localScale().z)
        << "the last gap dwarfs the first";
    EXPECT_EQ(track->findChild("Level10"), nullptr);
}

TEST_F(CaselLevelsTest, LevelPlayHasEveryLevelsDataAndItsFires) {
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    const auto plays = SceneManager::activeScene()->findComponents<GameManager>(true);
    ASSERT_EQ(plays.size(), 1u);
    const GameManager& play = *plays[0];
    const auto& levels = play.settings.levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(levels[i].object.get(),
                  SceneManager::activeScene()->find("CaselTrack")->findChild("Level" + std::to_string(i)));
        EXPECT_EQ(levels[i].spawnPoint.get(), levels[i].object->findChild("SpawnPoint"))
            << "each level starts at its own spawn point";
        if (i > 0) {
            EXPECT_GE(levels[i].pushSpeed, levels[i - 1].pushSpeed) << "a longer gap takes a stronger boost";
        }
    }
    EXPECT_EQ(play.views.finishFires.size(), 8u);
    EXPECT_EQ(play.views.environments.size(), 2u);
}

TEST_F(CaselLevelsTest, EightFinishFiresWaitUnlit) {
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    SceneObject* arena = SceneManager::activeScene()->find("FinishArena");
    ASSERT_NE(arena, nullptr);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("fire pot " + std::to_string(i));
        SceneObject* fire = arena->findChild("FirePot" + std::to_string(i) + "/Fire");
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(fire->activeSelf());
    }
}

TEST_F(CaselLevelsTest, TheArenaPutsOnAShowAndServiceTrucksCrossTheLastTwoPits) {
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    SceneObject* track = SceneManager::activeScene()->find("CaselTrack");
    ASSERT_NE(track, nullptr);
    SceneObject* show = track->findChild("ArenaShow");
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->activeSelf()) << "by day and by night";
    for (const char* mover : {"Blimp", "Bird0", "Bird1", "Bird2"}) {
        SCOPED_TRACE(mover);
        ASSERT_NE(show->findChild(mover), nullptr);
        const auto* path = show->findChild(mover)->getComponent<Waypoints>();
        ASSERT_NE(path, nullptr);
        EXPECT_GT(path->speed, 0);
        for (const auto& at : path->waypoints) {
            ASSERT_NE(at.get(), nullptr);
            EXPECT_GT(at->transform().localPosition().y, 15) << "high above every jump";
        }
    }
    for (const char* ribbon : {"RibbonBoardLeft/Led", "RibbonBoardRight/Led"}) {
        SCOPED_TRACE(ribbon);
        ASSERT_NE(show->findChild(ribbon), nullptr);
        EXPECT_NE(show->findChild(ribbon)->getComponent<TextureScroll>(), nullptr);
    }
    ASSERT_NE(show->findChild("Scoreboard/Screen"), nullptr);
    const auto* screen = show->findChild("Scoreboard/Screen")->getComponent<SwapTexture>();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->materials0, screen->materials1);
    ASSERT_NE(track->findChild("CaselEnvironment/Sun"), nullptr);
    const auto* sun = track->findChild("CaselEnvironment/Sun")->getComponent<MoveFlare>();
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(sun->targetPosition.get(), nullptr);
    EXPECT_NE(sun->startPosition.get(), nullptr);

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        SceneObject* level = track->findChild("Level" + std::to_string(i));
        SceneObject* truck = level->findChild("ServiceTruck");
        ASSERT_EQ(truck != nullptr, i >= 8) << "only the last two levels have traffic";
        if (!truck) continue;
        ASSERT_NE(truck->getComponent<CarController>(), nullptr);
        // It starts beside the pit, within the pit's length, and drives into tyres on the far side.
        const float pitStart = level->findChild("Pit")->transform().localPosition().z;
        const Vec3 at = truck->transform().localPosition();
        EXPECT_GT(at.x, 6) << "off the pit floor until the level starts";
        EXPECT_GT(at.z, pitStart);
        EXPECT_LT(at.z, pitStart + level->findChild("Pit")->transform().localScale().z);
        EXPECT_NE(level->findChild("BufferTyres0"), nullptr);
    }
}

} // namespace
} // namespace nj
