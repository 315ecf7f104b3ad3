// Input of one frame: pointer presses (mouse or touch, in window pixels, y down) and key
// presses, a game controller's buttons among them (GamepadA, GamepadStart). The app (or a test
// script) feeds it before the frame; the UI routes pointer presses to the topmost element under
// them.
//
// Every event carries the moment it happened on the real-time clock (Time::unscaledTime's), not
// the frame that handles it: SDL's timestamp for a window's events, a script line's own time.
// While something acts on an event (the UI routing a pointer press to a button's actions, a key
// handler clicking a control) handledTime() says when that event happened, so a press is judged
// at the moment the finger landed whatever the frame rate.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace nj {

enum class Key { Escape, Space, Return, Left, Right, Up, Down, GamepadA, GamepadB, GamepadStart, Other };

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    Vec2 position{0, 0};        ///< window pixels, origin top left
    int pointerId = 0;          ///< 0 for the mouse, finger index for touch
    std::optional<double> time; ///< s on the real-time clock; none: at the start of the frame that handles it
};

class Input {
public:
    static const std::vector<PointerEvent>& pointerEvents() { return pointer_; }
    static bool keyPressed(Key key); ///< pressed during this frame
    static bool keyHeld(Key key);
    /// When `key` was first pressed during this frame (s, real-time clock); the frame's start when
    /// its press carried no time or it was not pressed.
    static double keyPressTime(Key key);
    /// Window size in pixels, for mapping pointer positions to the canvas.
    static Vec2 screenSize() { return screen_; }
    /// Whether the player plays by touch: a finger pressed last (not a key, a controller or the
    /// mouse), or, before any press, the device is a touch screen (a phone's browser says so).
    static bool touchPlayer() { return touchPlayer_; }

    /// When the event being acted on happened (s, real-time clock): set by a Handling scope;
    /// outside one, the start of this frame.
    static double handledTime();
    /// The event being acted on is a pointer's (a touch or the mouse), not a key's.
    static bool handlingPointer() { return handledByPointer_; }
    /// `at` (an event's time, or none) on the real-time clock: none is the start of this frame.
    static double timeOf(const std::optional<double>& at);
    /// While alive, handledTime() is `time` and handlingPointer() `byPointer`; scopes nest.
    class Handling {
    public:
        explicit Handling(double time, bool byPointer = false)
            : previous_(handled_), previousByPointer_(handledByPointer_) {
            handled_ = time;
            handledByPointer_ = byPointer;
        }
        ~Handling() {
            handled_ = previous_;
            handledByPointer_ = previousByPointer_;
        }
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        std::optional<double> previous_;
        bool previousByPointer_;
    };

    // Feeding (app, scripts, tests). `time` as PointerEvent::time.
    static void pushPointer(const PointerEvent& e);
    static void pushKeyDown(Key key, std::optional<double> time = std::nullopt);
    static void pushKeyUp(Key key);
    static void setScreenSize(Vec2 size) { screen_ = size; }
    static void setTouchPlayer(bool touch) { touchPlayer_ = touch; }
    /// Clears this frame's presses; held state carries over.
    static void endFrame();
    static void reset();

private:
    struct KeyPress {
        Key key;
        std::optional<double> time;
    };
    static inline std::vector<PointerEvent> pointer_;
    static inline std::vector<KeyPress> pressed_;
    static inline std::vector<Key> heldKeys_;
    static inline Vec2 screen_{1920, 1080};
    static inline std::optional<double> handled_;
    static inline bool handledByPointer_ = false;
    static inline bool touchPlayer_ = false;
};

} // namespace nj
