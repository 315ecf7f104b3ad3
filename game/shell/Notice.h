// Notice: a short line over every panel that tells the player why a control did nothing, such as
// a video button that cannot play ("No connection", "No video right now"). One per game scene,
// on the menu's canvas above the panels; it shows the latest line for a few seconds of real
// time (a paused game still reads it), then hides.
//
//   awake()  instance = this; the line is hidden until something is said.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <string>

namespace nj {

class Text;

class Notice : public Component {
public:
    static inline Instance<Notice> instance; ///< the live notice; empty once it is gone

    Weak<Text> line;       ///< what is said
    Weak<SceneObject> box; ///< shown while something is said
    float seconds = 2.5f;  ///< how long a line stays, s of real time, > 0

    /// Says `text` on the live notice, over whatever it said before; nothing without one.
    static void say(const std::string& text);

    void awake() override;

    static void describe(TypeInfo<Notice>& t);

private:
    Routine showFor(std::string text);

    RoutineHandle showing_;
};

} // namespace nj
