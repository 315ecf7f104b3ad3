/*
 * Checks that the static `Prefs` calls go to whichever store is installed, and to an in-memory
 * store when there is none.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(Prefs, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    Prefs::setInt("totalCoins", 5); // no store installed: the in-memory one
    EXPECT_EQ(Prefs::getInt("totalCoins"), 5);

    PreferenceStore installed;
    Prefs::use(&installed);
    EXPECT_FALSE(Prefs::hasKey("totalCoins"));
    Prefs::setInt("totalCoins", 7);
    Prefs::setFloat("MusicVolume", 0.5f);
    Prefs::setString("Vibrate", "false");
    EXPECT_EQ(installed.getInt("totalCoins"), 7);
    EXPECT_EQ(Prefs::getFloat("MusicVolume", 1.0f), 0.5f);
    EXPECT_EQ(Prefs::getString("Vibrate", "true"), "false");
    EXPECT_EQ(Prefs::getString("_timer"), "");
    EXPECT_EQ(&Prefs::store(), &installed);

    // Uninstalls before `installed` is destroyed, since `Prefs` refers to that very object. The
    // in-memory store still has its 5, untouched by the 7.
    Prefs::use(nullptr);
    EXPECT_EQ(Prefs::getInt("totalCoins"), 5);
    EXPECT_FALSE(Prefs::hasKey("Vibrate"));
}

} // namespace
} // namespace nj
