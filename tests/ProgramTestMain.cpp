// main() of the game and whole-program tests: every component type is registered first, as the
// game's own start does (src/main.cpp), so scenes in these tests may name any of them.
#include "game/AllTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    nj::registerAllTypes();
    return RUN_ALL_TESTS();
}
