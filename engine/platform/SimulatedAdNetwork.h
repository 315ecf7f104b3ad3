// The desktop advert service: a built-in advert network the player can see. A banner request
// puts a strip at the top or bottom of the screen; an interstitial or rewarded video shows a
// full-screen card with a countdown, after which its close button works. Every event reaches its
// handler from pump() on the main loop, `deliveryFrames` frames after the request; the settings
// make every request fail or not fill, for trying the game's error paths by hand. The overlay
// that draws the strip and the card reads bannerAlignment() and card(), and calls pressClose().
#pragma once

#include "engine/platform/AdService.h"

#include <map>
#include <optional>
#include <vector>

namespace nj {

enum class AdFill { Fill, NoFill, Fail };

struct AdNetworkSettings {
    AdFill fill = AdFill::Fill;
    int deliveryFrames = 20;       ///< frames from a request to its first event, >= 1
    float interstitialSeconds = 3; ///< countdown before an interstitial can be closed, s, >= 0
    float videoSeconds = 5;        ///< length of a rewarded video, s, >= 0
};

/// A full-screen advert on show.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    float secondsLeft = 0; ///< of the countdown, real seconds
    bool closable = false; ///< the close button works once the countdown is over
};

class SimulatedAdNetwork final : public AdService {
public:
    explicit SimulatedAdNetwork(AdNetworkSettings settings = {}) : settings_(settings) {}

    void initialize() override;
    void showBanner(int alignment) override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void setHandler(AdKind kind, AdHandler handler) override { handlers_[kind] = std::move(handler); }

    /// Main loop, once per frame, with the frame's unscaled time (adverts run on while paused).
    void pump(float realSeconds);
    /// The close button of the card; ignored until the countdown is over.
    void pressClose();

    /// The banner's alignment code while the strip is on screen.
    std::optional<int> bannerAlignment() const { return bannerShown_ ? std::optional(bannerAlignment_) : std::nullopt; }
    const std::optional<AdCard>& card() const { return card_; }
    AdNetworkSettings& settings() { return settings_; }

private:
    struct Pending {
        long dueFrame;
        AdKind kind;
        int alignment; ///< banners only
    };
    struct Queued {
        long dueFrame;
        AdKind kind;
        AdEvent event;
    };

    void request(AdKind kind, int alignment);
    void arrive(const Pending& p);
    void queue(AdKind kind, int code, AdError error, long delayFrames = 0);

    AdNetworkSettings settings_;
    bool initialized_ = false;
    long frame_ = 0;
    std::map<AdKind, AdHandler> handlers_;
    std::vector<Pending> pending_;
    std::vector<Queued> events_;
    bool bannerShown_ = false;
    int bannerAlignment_ = BannerAlignment::Bottom;
    std::optional<AdCard> card_;
    bool cardPending_ = false;
};

} // namespace nj
