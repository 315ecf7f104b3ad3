// AppLifecycle: the game in front of the player or away from them, as SDL tells it. A phone
// sends will-enter-background when it puts the game away (another app, the home key, the screen
// going off) and did-enter-foreground when it comes back; a desktop window losing the keyboard
// focus counts the same. SDL's events are watched as they are sent, not when the loop next polls:
// a phone calls the background event on its own thread and gives the game little time after it.
//
// Each event sets Application::inForeground() at once (so does a script's `background` line);
// beforeFrame(), called by the main loop before every frame, carries the change to what the
// engine owns: the sound goes silent while away, and one log line says which way it went. What
// the game itself pauses it decides from Application::inForeground() in its own frame.
#pragma once

namespace nj {

class AppLifecycle {
public:
    /// Starts watching SDL's events (a window is open; without one only a script says).
    explicit AppLifecycle(bool watchSdl);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    /// Applies a change of Application::inForeground() since the last call.
    void beforeFrame();

private:
    bool watching_ = false;
    bool foreground_ = true; ///< the state the sound and the log were last told
};

} // namespace nj
