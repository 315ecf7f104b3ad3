// The one place game code finds its platform services. The app installs the desktop services
// (DesktopPlatform) before the first scene; tests install scripted ones (ScriptedPlatform).
// Every pointer may be null when nothing was installed; callers check before use.
#pragma once

namespace nj {

class AdService;
class Haptics;
class ReviewService;
class Http;
class Reachability;
class Clock;
class UrlOpener;
class OrientationSource;
struct PlatformSettings;

struct Platform {
    AdService* ads = nullptr;
    Haptics* haptics = nullptr;
    ReviewService* review = nullptr;
    Http* http = nullptr;
    Reachability* network = nullptr;
    Clock* clock = nullptr;
    UrlOpener* opener = nullptr;
    OrientationSource* orientation = nullptr;
    const PlatformSettings* settings = nullptr;
};

/// The services installed now. Main loop only.
const Platform& platform();
/// True when reachability is installed and reports a network (adverts ask only then).
bool networkReachable();
/// Replaces the installed services; returns the previous set so an owner can put it back.
Platform installPlatform(const Platform& services);

} // namespace nj
