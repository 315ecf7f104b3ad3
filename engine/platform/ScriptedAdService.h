// The advert service for tests: records every call, and lets the test deliver any event to the
// handler registered for a kind, as the real service would some frames later.
#pragma once

#include "engine/platform/AdService.h"

#include <map>
#include <vector>

namespace nj {

class ScriptedAdService final : public AdService {
public:
    void initialize() override { ++initializeCalls_; }
    void showBanner(int alignment) override { bannerRequests_.push_back(alignment); }
    void showInterstitial() override { ++interstitialRequests_; }
    void showRewardedVideo() override { ++videoRequests_; }
    void setHandler(AdKind kind, AdHandler handler) override {
        handlers_[kind] = std::move(handler);
        ++registrations_[kind];
    }

    /// Delivers one event; returns false when no handler of that kind is registered.
    bool emit(AdKind kind, int code, AdError error = {}) {
        auto it = handlers_.find(kind);
        if (it == handlers_.end() || !it->second) return false;
        (*it->second)(AdEvent{code, adEventName(code), std::move(error)});
        return true;
    }

    int initializeCalls() const { return initializeCalls_; }
    const std::vector<int>& bannerRequests() const { return bannerRequests_; }
    int interstitialRequests() const { return interstitialRequests_; }
    int videoRequests() const { return videoRequests_; }
    AdHandler handler(AdKind kind) const {
        auto it = handlers_.find(kind);
        return it == handlers_.end() ? nullptr : it->second;
    }
    int registrations(AdKind kind) const {
        auto it = registrations_.find(kind);
        return it == registrations_.end() ? 0 : it->second;
    }

private:
    int initializeCalls_ = 0;
    std::vector<int> bannerRequests_;
    int interstitialRequests_ = 0;
    int videoRequests_ = 0;
    std::map<AdKind, AdHandler> handlers_;
    std::map<AdKind, int> registrations_;
};

} // namespace nj
