// The app in front of the player or away, as SDL's events say: a phone's background events and
// a window's focus turn Application::inForeground() as they are sent, and the frame after says
// so once in the log and silences the sound while away.
#include "engine/app/AppLifecycle.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace nj {
namespace {

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(AppLifecycleTest, BackgroundAndFocusEventsTurnTheAppAwayAndBack) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Application::reset();
    // clang-format off
    const struct { SDL_Event event; bool foreground; } cases[] = {
        //  event                                                  in front
        {   appEvent(SDL_APP_WILLENTERBACKGROUND),                 false },   // a phone's home key
        {   appEvent(SDL_APP_DIDENTERFOREGROUND),                  true  },
        {   windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),               false },   // a desktop window
        {   windowEvent(SDL_WINDOWEVENT_RESIZED),                  false },   // other events change nothing
        {   windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),             true  },
    };
    // clang-format on
    {
        AppLifecycle lifecycle(true);
        LogCapture log;
        for (const auto& c : cases) {
            SDL_Event e = c.event;
            SDL_PushEvent(&e); // the watch runs as the event is sent, before any poll
            EXPECT_EQ(Application::inForeground(), c.foreground) << e.type << " " << int(e.window.event);
            lifecycle.beforeFrame();
            EXPECT_EQ(AudioDevice::silenced(), !c.foreground) << "the sound is off while away";
        }
        EXPECT_EQ(log.count("app: in the background"), 2);
        EXPECT_EQ(log.count("app: back in the foreground"), 2);
    }
    SDL_Event e = appEvent(SDL_APP_WILLENTERBACKGROUND);
    SDL_PushEvent(&e);
    EXPECT_TRUE(Application::inForeground()) << "no watch once the lifecycle is gone";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    Application::reset();
}

} // namespace
} // namespace nj
