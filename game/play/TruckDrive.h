// What level play does to the played truck: the throttle, bringing it to rest, and the launch's
// pushes with their booster flames. The truck is reached through a handle, so a truck that goes
// away mid-launch simply ends the pushes.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/physics/RigidBody.h"

namespace nj {

class SceneObject;

/// One launch: `count` pushes `interval` seconds of game time apart, each adding `amount`
/// along the truck's forward in `mode` (m/s² for one fixed step in acceleration mode, N s as
/// an impulse).
struct LaunchPushes {
    int count;
    float interval; ///< s between pushes, and before the first
    float amount;
    ForceMode mode;
};

/// A centred launch: 15 pushes of the level's speed (m/s²), +0.3 x speed m/s in all for every truck.
LaunchPushes centredPushes(float levelSpeed);
/// A weak launch: 12 impulses of 5,000 N s, so the truck's mass decides how far it misses.
LaunchPushes weakPushes();

/// Lights the flames, gives the pushes, and puts the flames out 2 s after the last one.
Routine pushTruck(Weak<SceneObject> truck, LaunchPushes pushes);

/// The drive's throttle, 0..1; nothing for a missing truck or one without a drive.
void setThrottle(SceneObject* truck, float throttle);
/// Brings a truck to rest at the end of a sequence: heavy drag, throttle released.
void stopTruck(SceneObject* truck);

} // namespace nj
