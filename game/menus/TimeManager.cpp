/*
 * Keeps one clock alive across scene loads and splits its readings into date and time text. Each
 * getTime replaces all three strings, and getCurrentDateNow converts the latest date on demand.
 */
#include "game/menus/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemClock.h"
#include "game/menus/ClockText.h"

namespace nj {

void TimeManager::awake() {
    if (TimeManager* kept = sharedInstance.get(); kept && kept != this) {
        if (scene()) scene()->destroy(object());
        return;
    }
    sharedInstance = this;
    SceneManager::dontDestroyOnLoad(object());
}

void TimeManager::start() { startRoutine(getTime()); }

Routine TimeManager::getTime() {
    co_await nextFrame();
    // Without an installed clock (a tool that installs no platform) the machine's own serves.
    static const SystemClock machine;
    const Clock* clock = platform().clock;
    _timeData = (clock ? *clock : static_cast<const Clock&>(machine)).now().format();
    // The slash parts "MM-dd-yyyy" from "HH:mm:ss". Without one, npos + 1 wraps to 0 and both
    // parts hold the whole text.
    const auto slash = _timeData.find('/');
    _currentDate = _timeData.substr(0, slash);
    _currentTime = _timeData.substr(slash + 1);
}

int TimeManager::getCurrentDateNow() const { return dateNumber(_currentDate); }

void TimeManager::describe(TypeInfo<TimeManager>& t) { t.action("getTime", &TimeManager::getTime); }

} // namespace nj
