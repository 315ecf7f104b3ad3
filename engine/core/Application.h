// The application as game code sees it: what it is called, and quitting (the back key on the
// garage panel).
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
    static void reset() { quit_.store(false); }

private:
    static inline std::atomic<bool> quit_{false};
    static inline AppName name_;
};

} // namespace nj
