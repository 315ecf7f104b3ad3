// MainLoop: who calls the frame. On the desktop the loop is ours: it calls step() until it says
// stop. In a browser the page's own event loop calls it once per animation frame, and a call
// may never block or wait, or the page would never paint.
#pragma once

#include <memory>

namespace nj {

/// What the loop calls: one frame a step, and the end of the run once.
class LoopBody {
public:
    virtual ~LoopBody() = default;
    /// One frame (or, where the frame cap holds it back, none); false ends the run.
    virtual bool step() = 0;
    /// After the last step: closes the run and returns its exit status.
    virtual int finish() = 0;
};

class MainLoop {
public:
    /// Runs `body` until a step returns false and returns its finish(). In a browser this returns
    /// 0 at once; the page then calls the steps, and the run's status goes to the log at its end.
    static int run(std::unique_ptr<LoopBody> body);
    /// Whether a step may sleep until its frame is due (false in a browser, which paces frames
    /// itself and calls again on the next one).
    static bool sleepsBetweenFrames();
};

} // namespace nj
