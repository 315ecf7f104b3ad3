// FinishDistance: where a truck stands against a level's finish, measured along the track.
//
// The finish line is the near face of the level's finish trigger (its descendant tagged
// "complete"): the face a truck touches when it wins. The track there runs along the trigger's
// forward (+z), flattened onto the ground. The truck counts from its most advanced point, the
// corner of its box collider furthest along the track (its own position when it has no box),
// so a truck that has just won stands at the line or a little past it, and a truck that
// tumbled nose-first into the pit is measured by its nose.
#pragma once

#include <optional>
#include <string>

namespace nj {

class SceneObject;

/// Metres from the finish line to the truck, along the track: negative before the line,
/// positive past it. Nothing when `level` holds no finish trigger.
std::optional<float> distancePastFinish(const SceneObject& level, const SceneObject& truck);

/// The log line for a truck that ended `metresPast` from the finish (negative: before it):
/// "truck ended 3.2 m before the finish" or "truck ended 0.4 m past the finish".
std::string truckEndedLine(float metresPast);

} // namespace nj
