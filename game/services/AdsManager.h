// AdsManager: the game's only contact with the advert service. On its first frame it becomes
// AdsManager::instance, initialises the service and, when showBanner is set, shows the banner.
// Its three event handlers capture nothing, are made once on first use and are the very same
// objects on every registration, so events that arrive after a scene change still work. A
// rewarded video is asked for with what it pays (`onEarned`, the requester's own operation): the
// handler runs it on the opened event (1001) and then forgets it, clearing typeOfReward to -1, so
// one request pays at most once. Events arrive on the main loop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AdService.h"

#include <functional>

namespace nj {

class AdsManager : public Component {
public:
    // Whole-number enumeration: a scene may hold any value, which gets the service's default place.
    enum BannerPosition : int { TOP = 0, BOTTOM = 1 };

    static Instance<AdsManager> instance;
    bool showBanner = false;             ///< show the banner when the component starts
    static int typeOfReward;             ///< reward type of the last video request; -1 once paid; starts 0
    BannerPosition bannerPosition = TOP; ///< 0 top, 1 bottom

    void start() override;

    void putUpBanner();
    void showInterstitial();
    /// Asks for a rewarded video of `rewardType`; `onEarned` pays it once the video has opened.
    /// The caller has checked that the network is reachable.
    void showRewardedVideo(int rewardType, std::function<void()> onEarned);
    /// A request a scene binds by its type alone: nothing is named to pay it.
    void showRewardedVideoOfType(int rewardType) { showRewardedVideo(rewardType, nullptr); }
    /// A video button may ask for its video: the network is reachable. Otherwise the player is
    /// told "No connection" and nothing is asked for. (A video the network then cannot fill
    /// says "No video right now".)
    static bool videoReachable();
    void RewardedVideoEvents();
    void BannerEvents();
    void InterstitialEvents();

    /// The service's alignment code: TOP 10, BOTTOM 34, anything else 0.
    static int alignmentCode(int position);

    static void describe(TypeInfo<AdsManager>& t) {
        t.field("showBanner", &AdsManager::showBanner);
        t.field("bannerPosition", &AdsManager::bannerPosition);
        t.action("ShowBanner", &AdsManager::putUpBanner);
        t.action("ShowInterstitial", &AdsManager::showInterstitial);
        t.action("ShowVideoReward", &AdsManager::showRewardedVideoOfType);
    }

private:
    static const AdHandler& rewardedVideoHandler();
    static const AdHandler& bannerHandler();
    static const AdHandler& interstitialHandler();
};

} // namespace nj
