// FrameDriver: plays along with the main loop (the autoplay player). The loop calls it around
// every frame; what it does to the game it does through Input, as a player's presses would.
//
//   beforeFrame()  after the window's events, before Runtime::frame: push this frame's input
//   afterFrame()   after Runtime::frame (and the screenshot)
//   finished()     checked before each frame; true ends the run
//   exitStatus()   once the run has ended: its status (0 unless the driver found a fault)
#pragma once

namespace nj {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void beforeFrame() = 0;
    virtual void afterFrame() {}
    virtual bool finished() const = 0;
    virtual int exitStatus() const { return 0; }
};

} // namespace nj
