#include "engine/app/AppLifecycle.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace nj {
namespace {

/// SDL's event watch: runs on the thread that sends the event. Only the atomic state is touched.
int watchLifecycle(void*, SDL_Event* e) {
    switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: Application::setInForeground(false); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: Application::setInForeground(true); break;
    case SDL_WINDOWEVENT:
        if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::setInForeground(false);
        if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::setInForeground(true);
        break;
    default: break;
    }
    return 1; // the event goes on to the queue as usual
}

} // namespace

AppLifecycle::AppLifecycle(bool watchSdl) : watching_(watchSdl) {
    if (watching_) SDL_AddEventWatch(watchLifecycle, nullptr);
}

AppLifecycle::~AppLifecycle() {
    if (watching_) SDL_DelEventWatch(watchLifecycle, nullptr);
}

void AppLifecycle::beforeFrame() {
    const bool foreground = Application::inForeground();
    if (foreground == foreground_) return;
    foreground_ = foreground;
    AudioDevice::setSilenced(!foreground);
    Log::info(foreground ? "app: back in the foreground" : "app: in the background: the sound is off");
}

} // namespace nj
