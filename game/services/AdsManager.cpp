/*
 * Passes advert requests to the platform's service and reacts to the events that come back through
 * one shared handler per advert kind. A rewarded request stores its type and its payment before
 * the service is called; the Opened event then takes the payment out, runs it and sets the type to
 * -1. Banner and interstitial events are only logged. One payment is held at a time, so a newer
 * request replaces one still unpaid.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "game/shell/Notice.h"

#include <utility>

namespace nj {

Instance<AdsManager> AdsManager::instance;
// Type of the latest rewarded request, or -1 once a video has opened. It does not choose the
// payment; it only decides whether a missing one is logged.
int AdsManager::typeOfReward = 0;

namespace {

/// What the last request pays once its video opens; empty once paid.
std::function<void()>& pendingReward() {
    static std::function<void()> reward;
    return reward;
}

void payPendingReward() {
    // Taken out first: paying may ask for the next video.
    const std::function<void()> pay = std::exchange(pendingReward(), nullptr);
    // With nothing to pay and a type of -1, as when Opened comes a second time, this passes
    // silently.
    if (pay)
        pay();
    else if (AdsManager::typeOfReward >= 0)
        Log::info("AdsManager: reward type ", AdsManager::typeOfReward, " has nothing to pay it");
}

AdService* service() {
    AdService* ads = platform().ads;
    if (!ads) Log::error("AdsManager: no advert service installed");
    return ads;
}

/// ", code 3: no fill" for an event that carries an error; nothing for one that does not.
std::string errorNote(const AdEvent& e) { return e.error.code == 0 ? std::string() : ", " + e.error.text(); }

void onRewardedVideoEvent(const AdEvent& e) {
    Log::info("[Tessel] RewardVideoDelegate:", e.name, errorNote(e));
    switch (e.code) {
    case AdEventCode::Opened:
        Log::info("[Tessel] Reward video ad has shown successful.");
        payPendingReward();
        AdsManager::typeOfReward = -1;
        break;
    case AdEventCode::Closed: Log::info("[Tessel] Reward video ad has been closed."); break;
    case AdEventCode::RewardEarned: Log::info("[Tessel] Reward video ad reward, give rewards to the player."); break;
    case AdEventCode::Error:
        Log::info("[Tessel] Reward video ad error, ", e.error.text());
        // The player is told of this failure, while banner and interstitial errors go to the log
        // alone.
        Notice::say("No video right now");
        break;
    default: break;
    }
}

void onBannerEvent(const AdEvent& e) {
    Log::info("[Tessel] BannerdDelegate:", e.name, errorNote(e));
    switch (e.code) {
    case AdEventCode::Error: Log::info("[Tessel] Banner ad error, ", e.error.text()); break;
    case AdEventCode::Opened: Log::info("[Tessel] Banner ad has been shown."); break;
    case AdEventCode::Closed: Log::info("[Tessel] Banner ad has been closed."); break;
    default: break;
    }
}

void onInterstitialEvent(const AdEvent& e) {
    Log::info("[Tessel] InterstitialAdDelegate:", e.name, errorNote(e));
    switch (e.code) {
    case AdEventCode::Error: Log::info("[Tessel] Interstital ad error, ", e.error.text()); break;
    case AdEventCode::Opened: Log::info("[Tessel] Interstital ad has been shown."); break;
    case AdEventCode::Closed: Log::info("[Tessel] Interstital ad has been closed."); break;
    default: break;
    }
}

} // namespace

// The handler is built on the first call and shared from then on, so setting it again after each
// request installs the same object.
const AdHandler& AdsManager::rewardedVideoHandler() {
    static const AdHandler handler = std::make_shared<const AdEventHandler>(onRewardedVideoEvent);
    return handler;
}

const AdHandler& AdsManager::bannerHandler() {
    static const AdHandler handler = std::make_shared<const AdEventHandler>(onBannerEvent);
    return handler;
}

const AdHandler& AdsManager::interstitialHandler() {
    static const AdHandler handler = std::make_shared<const AdEventHandler>(onInterstitialEvent);
    return handler;
}

// Translates the component's own position values into the service's; anything but TOP or BOTTOM
// gives 0.
int AdsManager::alignmentCode(int position) {
    switch (position) {
    case TOP: return BannerAlignment::Top;
    case BOTTOM: return BannerAlignment::Bottom;
    default: return 0;
    }
}

void AdsManager::start() {
    instance = this;
    // The service is initialised before the first banner is asked of it.
    if (AdService* ads = service()) ads->initialize();
    if (showBanner) putUpBanner();
}

void AdsManager::putUpBanner() {
    if (AdService* ads = service()) ads->showBanner(alignmentCode(bannerPosition));
    BannerEvents();
}

void AdsManager::showInterstitial() {
    if (AdService* ads = service()) ads->showInterstitial();
    InterstitialEvents();
}

// More than a query: without a connection it also shows the player a notice, so it suits the
// moment a video is asked for, not polling.
bool AdsManager::videoReachable() {
    if (networkReachable()) return true;
    Notice::say("No connection");
    return false;
}

void AdsManager::showRewardedVideo(int rewardType, std::function<void()> onEarned) {
    // Type and payment are stored before the service is asked, so an Opened event that follows
    // finds this request's payment and not the previous one's.
    typeOfReward = rewardType;
    pendingReward() = std::move(onEarned);
    if (AdService* ads = service()) ads->showRewardedVideo();
    RewardedVideoEvents();
}

void AdsManager::RewardedVideoEvents() {
    // Asks the platform directly, since service() would log a missing service a second time for
    // the same request.
    if (AdService* ads = platform().ads) ads->setHandler(AdKind::RewardedVideo, rewardedVideoHandler());
}

void AdsManager::BannerEvents() {
    if (AdService* ads = platform().ads) ads->setHandler(AdKind::Banner, bannerHandler());
}

void AdsManager::InterstitialEvents() {
    if (AdService* ads = platform().ads) ads->setHandler(AdKind::Interstitial, interstitialHandler());
}

} // namespace nj
