/*
 * Scales the turn by frame time, so frame rate does not change the speed.
 */
#include "game/effects/WheelRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace nj {

void WheelRotator::update() { transform().rotate({0, 0, speed * Time::deltaTime()}); }

} // namespace nj
