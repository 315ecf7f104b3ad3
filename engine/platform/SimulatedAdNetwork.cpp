/*
 * Runs adverts on a frame counter that pump() alone advances. An accepted request waits in
 * pending_ until its frame, when arrive() shows the advert or turns it down and queues the outcome
 * in events_. Handlers are called from the last step of pump(), never from inside a request or
 * pressClose(). initialize() has to come first, or requests end in an error event.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nj {
namespace {

const AdError notInitialized{1, "the advert service is not initialised"};
const AdError failed{2, "network error (simulated)"};
const AdError noFill{3, "no fill"};
const AdError busy{4, "another advert is on show"};

const char* kindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
    }
    return "advert";
}

} // namespace

void SimulatedAdNetwork::initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::info("ads: simulated advert network ready");
}

void SimulatedAdNetwork::showBanner(int alignment) { request(AdKind::Banner, alignment); }
void SimulatedAdNetwork::showInterstitial() { request(AdKind::Interstitial, 0); }
void SimulatedAdNetwork::showRewardedVideo() { request(AdKind::RewardedVideo, 0); }

void SimulatedAdNetwork::request(AdKind kind, int alignment) {
    // At least one frame, so an answer never comes within the requesting call: at frame 100 a
    // delay of 20 is due at frame 120, and a setting of 0 is due at 101.
    const long delay = std::max(1, settings_.deliveryFrames);
    if (!initialized_) {
        queue(kind, AdEventCode::Error, notInitialized, delay);
        return;
    }
    if (kind != AdKind::Banner) {
        // cardPending_ covers the frames between acceptance and arrival. Without it two quick
        // requests would both pass, and the second card would replace the first. Banners skip this
        // test.
        if (card_ || cardPending_) {
            queue(kind, AdEventCode::Error, busy, delay);
            return;
        }
        cardPending_ = true;
    }
    pending_.push_back(Pending{frame_ + delay, kind, alignment});
}

void SimulatedAdNetwork::queue(AdKind kind, int code, AdError error, long delayFrames) {
    events_.push_back(Queued{frame_ + delayFrames, kind, AdEvent{code, adEventName(code), std::move(error)}});
}

void SimulatedAdNetwork::arrive(const Pending& p) {
    // Cleared before the outcome is known, so an advert that fails to fill does not block the next
    // one.
    if (p.kind != AdKind::Banner) cardPending_ = false;
    if (settings_.fill != AdFill::Fill) {
        // With no delay the event is due in the current frame, and the same pump() delivers it
        // after the arrivals.
        queue(p.kind, AdEventCode::Error, settings_.fill == AdFill::NoFill ? noFill : failed);
        return;
    }
    if (p.kind == AdKind::Banner) {
        bannerShown_ = true;
        // Codes other than the two known ones get the service's default place, the bottom.
        bannerAlignment_ = p.alignment == BannerAlignment::Top ? BannerAlignment::Top : BannerAlignment::Bottom;
    } else {
        const float seconds = p.kind == AdKind::RewardedVideo ? settings_.videoSeconds : settings_.interstitialSeconds;
        card_ = AdCard{p.kind, std::max(0.0f, seconds), false};
    }
    Log::info("ads: ", kindName(p.kind), " on show");
    queue(p.kind, AdEventCode::Opened, {});
}

void SimulatedAdNetwork::pump(float realSeconds) {
    ++frame_;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.dueFrame > frame_) return false;
        due.push_back(p);
        return true;
    });
    for (const Pending& p : due) arrive(p);

    // Setting `closable` ends this block for the card, so the reward is queued once, without
    // waiting for the close button. A 5 s video pumped with 0.5 s frames gets there in its tenth
    // pump(), the arrival frame included.
    if (card_ && !card_->closable) {
        card_->secondsLeft = std::max(0.0f, card_->secondsLeft - std::max(0.0f, realSeconds));
        if (card_->secondsLeft <= 0) {
            card_->closable = true;
            if (card_->kind == AdKind::RewardedVideo) queue(AdKind::RewardedVideo, AdEventCode::RewardEarned, {});
        }
    }

    // Handlers may request again; what they queue waits for a later frame.
    std::vector<Queued> ready;
    // Due events leave events_ before any handler runs, because a handler that makes a request may
    // grow that vector.
    std::erase_if(events_, [&](const Queued& q) {
        if (q.dueFrame > frame_) return false;
        ready.push_back(q);
        return true;
    });
    for (const Queued& q : ready) {
        auto it = handlers_.find(q.kind);
        if (it != handlers_.end() && it->second) (*it->second)(q.event);
    }
}

void SimulatedAdNetwork::pressClose() {
    if (!card_ || !card_->closable) return;
    const AdKind kind = card_->kind;
    card_.reset();
    Log::info("ads: ", kindName(kind), " closed");
    // The card is already gone here, so a new full-screen request is accepted even before the
    // handler hears of the closing in the next pump().
    queue(kind, AdEventCode::Closed, {}, 1);
}

} // namespace nj
