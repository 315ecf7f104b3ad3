// The platform's own HTTP, reachability check, address opener and haptics, chosen when the game
// is built: the desktop's (libcurl, the kernel's interfaces, xdg-open, a controller's rumble) or
// the browser's (fetch, navigator.onLine, a new tab, navigator.vibrate). Everything above them sees only their interfaces.
#pragma once

#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserHaptics.h"
#include "engine/platform/BrowserHttp.h"
#include "engine/platform/BrowserReachability.h"
#include "engine/platform/BrowserUrlOpener.h"
namespace nj {
using SystemHttp = BrowserHttp;
using SystemReachability = BrowserReachability;
using SystemUrlOpener = BrowserUrlOpener;
using SystemHaptics = BrowserHaptics;
} // namespace nj
#else
#include "engine/platform/ControllerHaptics.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/InterfaceReachability.h"
namespace nj {
using SystemHttp = CurlHttp;
using SystemReachability = InterfaceReachability;
using SystemUrlOpener = DesktopUrlOpener;
using SystemHaptics = ControllerHaptics;
} // namespace nj
#endif
