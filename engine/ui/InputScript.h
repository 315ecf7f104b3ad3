// InputScript: timed input for tests and demos (`--script FILE` on the command line). One event a line:
//
//   # comments and blank lines are skipped
//   1.5  click Canvas/Garage/PlayBtn     press and release at the centre of the object at that
//                                        scene path (as a finger would: whatever is on top there
//                                        takes the press)
//   1.8  click Canvas/Music/Slider 0.3 0.5   the same at a point given as fractions of the
//                                        object's rectangle (0 0 top left): a volume of 0.3
//   2.0  tap 960 540                     press and release at a window pixel
//   2.2  down Canvas/Play/GasButton      press at the centre of that object (fractions may
//                                        follow, as for click) and hold
//   2.8  up                              lift the held press where it is
//   3.0  key Escape                      press a key: Escape, Space, Return, Left, Right, Up, Down,
//                                        or a game controller button: GamepadA, GamepadB, GamepadStart
//   4.5  background                      the phone puts the game away (Application::inForeground
//   9.0  foreground                      false) and brings it back, as AppLifecycle hears from SDL
//
// Times are seconds since the run began (real frame time, so a paused game still gets its
// input). The app calls feed() each frame before Runtime::frame; each event is pushed into
// Input on the first frame at or after its time, carrying that time as the moment it happened
// (a press is judged then, not at the frame). A click or down on a path that is not there (or
// not active) logs a line and is skipped; an up with nothing held does nothing.
#pragma once

#include "engine/core/Input.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nj {

class InputScript {
public:
    struct Event {
        double time = 0; ///< seconds since the start, >= 0
        enum class Kind { Click, Tap, Down, Up, Key, Background, Foreground } kind = Kind::Click;
        std::string path;     ///< Click, Down: scene path of the object
        Vec2 at{0.5f, 0.5f};  ///< Click, Down: point in the object, fractions 0..1
        Vec2 pixel{0, 0};     ///< Tap: window pixels
        Key key = Key::Other; ///< Key
    };

    /// Parses script text; on a bad line returns nothing and sets `error` to "LINE: reason".
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    /// Pushes every event due by `now` (seconds since the start) into Input.
    void feed(double now);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_; ///< sorted by time, stable
    std::size_t next_ = 0;
    std::optional<Vec2> held_; ///< where the held press (down) is, until its up
};

} // namespace nj
