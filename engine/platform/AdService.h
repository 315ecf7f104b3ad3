// The advertising service: banner, interstitial and rewarded video, and one event handler per
// kind. Requests return at once; events arrive later, always on the main loop, to the handler of
// that kind registered at the time of delivery (so registering right after a request is in time).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nj {

enum class AdKind { Banner, Interstitial, RewardedVideo };

/// Event codes every advert kind reports.
namespace AdEventCode {
constexpr int Error = -1;
constexpr int Opened = 1001;
constexpr int Closed = 1002;
constexpr int RewardEarned = 2001;
} // namespace AdEventCode

/// Where the banner sits.
namespace BannerAlignment {
constexpr int Top = 10;
constexpr int Bottom = 34;
} // namespace BannerAlignment

/// Comes with every event, errors or not; code 0 means no error.
struct AdError {
    int code = 0;
    std::string message;
    /// "code 0: no error", "code 3: no fill".
    std::string text() const;
};

struct AdEvent {
    int code = 0;
    std::string name; ///< the service's own name for the event, e.g. "AD_OPENED"
    AdError error;
};

/// The service's name for an event code.
const char* adEventName(int code);

using AdEventHandler = std::function<void(const AdEvent&)>;
/// Shared so a caller can hand the very same handler object again on every registration.
using AdHandler = std::shared_ptr<const AdEventHandler>;

class AdService {
public:
    virtual ~AdService() = default;
    /// Reads the service's own configuration; a repeated call is harmless.
    virtual void initialize() = 0;
    /// Alignment code: BannerAlignment::Top, BannerAlignment::Bottom (others: the service's default).
    virtual void showBanner(int alignment) = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo() = 0;
    /// Replaces the handler of that kind; nullptr removes it.
    virtual void setHandler(AdKind kind, AdHandler handler) = 0;
};

} // namespace nj
