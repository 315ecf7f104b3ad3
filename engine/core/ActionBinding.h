// A control's binding to an action by name: a button's onClick, a slider's onValueChanged, an
// animation event. In a scene file:
//
//   "onClick": [ { "target": "#level-play", "call": "GameManager.TaptoPlay" },
//                { "call": "LevelsController.StartTheGame", "arg": 3 },      // own object
//                { "target": "#garage", "call": "SceneObject.setActive", "arg": 0 } ]
//
// The type and the action are checked when the scene loads; "SceneObject.setActive" switches
// the target object itself.
#pragma once

#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace nj {

struct ActionBinding {
    Weak<SceneObject> target;
    std::string typeName; ///< registered component type, or "SceneObject"
    std::string action;
    ActionArg arg;

    /// Calls the action on the first component of the type on the target. A target destroyed
    /// since the load, or without such a component, logs a line and does nothing.
    void invoke() const;
};

using ActionList = std::vector<ActionBinding>;
void invokeAll(const ActionList& list);

template <> struct FieldCodec<ActionBinding> {
    static void read(const nlohmann::json& j, ActionBinding& out, FieldContext& ctx);
    static nlohmann::json write(const ActionBinding& v);
};

} // namespace nj
