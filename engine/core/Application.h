// The application as game code sees it: what it is called, quitting (the back key on the
// garage panel), and whether the player can see it (a phone that puts it in the background, a
// window that loses the focus: engine/app/AppLifecycle says which, before each frame).
#pragma once

#include <atomic>
#include <string>

namespace nj {

/// What the program is called. main() names it before anything else runs.
struct AppName {
    std::string title = "Game";   ///< for players: the window's title
    std::string command = "game"; ///< one word for its files and command line: data directory, log file, usage
};

class Application {
public:
    static void setName(AppName name) { name_ = std::move(name); }
    static const AppName& name() { return name_; }

    /// Ends the main loop after the current frame, with exit status 0. Safe from a signal handler.
    static void quit() { quit_.store(true); }
    static bool quitRequested() { return quit_.load(); }
    /// Whether a player may end the game from inside it (the back key on the first screen). A
    /// browser page has nothing to go back to: ending the run there leaves a dead page, and the
    /// player closes the tab instead.
    static constexpr bool playerMayQuit() {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return true;
#endif
    }
    /// False while the game is away from the player's eyes: in a phone's background, or its
    /// window without the focus. The main loop keeps running (and the game should pause what a
    /// player would miss). Safe from any thread: SDL reports it on the phone's own.
    static bool inForeground() { return foreground_.load(); }
    static void setInForeground(bool foreground) { foreground_.store(foreground); }

    static void reset() {
        quit_.store(false);
        foreground_.store(true);
    }

private:
    static inline std::atomic<bool> quit_{false};
    static inline std::atomic<bool> foreground_{true};
    static inline AppName name_;
};

} // namespace nj
