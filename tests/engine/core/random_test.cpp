// Chance: the stream that decides play repeats for a seed whatever else draws, and a pin holds
// its draws at one point of their range.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(RandomTest, PlayDrawsRepeatForASeedHoweverManyLooksWereDrawn) {
    Random::seed(5);
    const double first = Random::playRange(0, 1);
    Random::seed(5);
    for (int i = 0; i < 100; ++i) Random::value(); // particles, scenery: paced by frames
    EXPECT_EQ(Random::playRange(0, 1), first);
    Random::seed(6);
    EXPECT_NE(Random::playRange(0, 1), first);
}

TEST(RandomTest, APinnedPlayDrawIsThatPointOfItsRange) {
    Random::pinPlay(0.25);
    EXPECT_DOUBLE_EQ(Random::playRange(2, 6), 3);
    EXPECT_DOUBLE_EQ(Random::playRange(0, 1), 0.25);
    Random::pinPlay(std::nullopt);
    Random::seed(5);
    const double drawn = Random::playRange(0, 1);
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 1);
}

} // namespace
} // namespace nj
