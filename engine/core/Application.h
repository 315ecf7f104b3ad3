// The application as game code sees it: quitting (the back key on the garage panel).
#pragma once

#include <atomic>

namespace nj {

class Application {
public:
    /// Ends the main loop after the current frame, with exit status 0. Safe from a signal handler.
    static void quit() { quit_.store(true); }
    static bool quitRequested() { return quit_.load(); }
    static void reset() { quit_.store(false); }

private:
    static inline std::atomic<bool> quit_{false};
};

} // namespace nj
