// The application as game code sees it: quitting (the back key on the garage panel).
#pragma once

namespace nj {

class Application {
public:
    /// Ends the main loop after the current frame, with exit status 0.
    static void quit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    static void reset() { quit_ = false; }

private:
    static inline bool quit_ = false;
};

} // namespace nj
