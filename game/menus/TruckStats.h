// TruckStats: the garage's card that says what the shown truck is: its name and three bars,
// power (the engine's peak torque), top speed and weight (the body's mass), each read from the
// loaded truck itself, so they are the figures the truck drives with. A bar is full for the
// garage's best truck at that figure and in proportion below it.
//
//   update()  each frame: once the shown truck (the garage's shownTruck) is loaded or changes,
//             or another truck is loaded, the card shows it; hidden while it is not loaded.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class RectTransform;
class Text;

class TruckStats : public Component {
public:
    Weak<Text> truckName;         ///< the truck's name, in capitals
    Weak<RectTransform> powerBar; ///< each bar's fill: stretched from its left to its share
    Weak<RectTransform> speedBar;
    Weak<RectTransform> weightBar;
    Weak<SceneObject> card; ///< shown once a truck is there to describe

    void update() override;

    static void describe(TypeInfo<TruckStats>& t);

private:
    const SceneObject* shown_ = nullptr;
    long loaded_ = 0; ///< trucks loaded when the card was last filled
};

/// The figures a bar shows for a truck: 0 for one it lacks.
struct TruckFigures {
    float power = 0;    ///< N m, the engine's peak torque
    float topSpeed = 0; ///< m/s
    float weight = 0;   ///< kg
};
TruckFigures figuresOf(const SceneObject& truck);

} // namespace nj
