// Input of one frame: pointer presses (mouse or touch, in window pixels, y down) and key
// presses, a game controller's buttons among them (GamepadA, GamepadStart). The app (or a test script) feeds it before the frame; the UI routes pointer
// presses to the topmost element under them.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace nj {

enum class Key { Escape, Space, Return, Left, Right, Up, Down, GamepadA, GamepadB, GamepadStart, Other };

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    Vec2 position{0, 0}; ///< window pixels, origin top left
    int pointerId = 0;   ///< 0 for the mouse, finger index for touch
};

class Input {
public:
    static const std::vector<PointerEvent>& pointerEvents() { return pointer_; }
    static bool keyPressed(Key key); ///< pressed during this frame
    static bool keyHeld(Key key);
    /// Window size in pixels, for mapping pointer positions to the canvas.
    static Vec2 screenSize() { return screen_; }
    /// Whether the player plays by touch: a finger pressed last (not a key, a controller or the
    /// mouse), or, before any press, the device is a touch screen (a phone's browser says so).
    static bool touchPlayer() { return touchPlayer_; }

    // Feeding (app, scripts, tests).
    static void pushPointer(const PointerEvent& e);
    static void pushKeyDown(Key key);
    static void pushKeyUp(Key key);
    static void setScreenSize(Vec2 size) { screen_ = size; }
    static void setTouchPlayer(bool touch) { touchPlayer_ = touch; }
    /// Clears this frame's presses; held state carries over.
    static void endFrame();
    static void reset();

private:
    static inline std::vector<PointerEvent> pointer_;
    static inline std::vector<Key> pressed_;
    static inline std::vector<Key> heldKeys_;
    static inline Vec2 screen_{1920, 1080};
    static inline bool touchPlayer_ = false;
};

} // namespace nj
