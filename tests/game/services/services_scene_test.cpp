/*
 * Loads scenes as the game does, one written inline and one through the shared services include,
 * then steps once and looks at what the components made of their fields. Scene files use their own
 * names, so the type JsonParsing yields a PromoBanner and AndroidORiOS fills platformKey. The ad
 * service and the preferences show what happened during that first step.
 */
#include "game/services/AdsManager.h"
#include "game/services/PromoBanner.h"

#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

class ServicesSceneTest : public test::SceneFixture {
protected:
    ServicesSceneTest() { Prefs::use(&prefs); }
    ~ServicesSceneTest() override { Prefs::use(nullptr); }
    PreferenceStore prefs;
    ScriptedPlatform services;
};

TEST_F(ServicesSceneTest, EveryDesignerFieldLoadsFromASceneFile) {
    // A value with # refers to the id of another object. The same form serves an object field, as
    // for the panel, and a component field, where it finds the Image on that object.
    Scene& s = load(R"({ "objects": [
        { "id": "panel", "name": "Panel", "active": false,
          "children": [ { "id": "p", "name": "P", "components": [ { "type": "Image" } ] },
                        { "id": "l", "name": "L", "components": [ { "type": "Image" } ] } ] },
        { "name": "Services", "components": [
            { "type": "AdsManager", "fields": { "showBanner": true, "bannerPosition": 0 } },
            { "type": "InAppReviewScript" },
            { "type": "JsonParsing", "fields": {
                "selfAdPanel": "#panel", "bannerImagePortrait": "#p", "bannerImageLandscape": "#l",
                "GameID": 7, "store": "s", "BannerID": 4, "screenOrientation": 2, "AndroidORiOS": "ios",
                "showFrequency": 5, "link": "https://x.test" } } ] } ] })");
    step();
    SceneObject* o = s.find("Services");
    ASSERT_NE(o, nullptr);
    auto* ads = o->getComponent<AdsManager>();
    auto* banner = o->getComponent<PromoBanner>();
    ASSERT_TRUE(ads && banner);
    EXPECT_TRUE(ads->showBanner);
    EXPECT_EQ(ads->bannerPosition, AdsManager::TOP);
    EXPECT_EQ(services.ads.bannerRequests(), std::vector<int>{10});
    EXPECT_EQ(banner->panel.get()->name(), "Panel");
    EXPECT_EQ(banner->portraitImage.get()->object().name(), "P");
    EXPECT_EQ(banner->landscapeImage.get()->object().name(), "L");
    EXPECT_EQ(banner->gameId, 7);
    EXPECT_EQ(banner->store, "s");
    // The id and link survive from the scene because a first start counts as 1, below the
    // frequency of 5, so no answer replaces them.
    EXPECT_EQ(banner->bannerId, 4);
    EXPECT_EQ(banner->platformKey, "ios");
    EXPECT_EQ(banner->showFrequency, 5);
    EXPECT_EQ(banner->link, "https://x.test");
    EXPECT_EQ(banner->screenOrientation, 1); // landscape on this device, whatever the scene said
}

TEST_F(ServicesSceneTest, TheFirstGameSceneCarriesTheServices) {
    Scene& s = load(R"({ "include": ["Shared/Services"], "objects": [] })");
    step();
    SceneObject* o = s.find("Services");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(AdsManager::instance.get(), nullptr);
    // The shared scene asks for a different banner position than the inline one, whose TOP was
    // passed on as 10.
    EXPECT_EQ(services.ads.bannerRequests(), std::vector<int>{34});
    EXPECT_EQ(Prefs::getInt("SelfAdNo"), 2); // first start of three
}

} // namespace
} // namespace nj
