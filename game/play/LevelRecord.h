// LevelRecord: one level of a theme as the designer lays it out, one record of the theme scene's
// "levels" list. The load checks the list whole: a theme has exactly ThemeProgress::levelsPerTheme records, each
// with every member, each member within its floor and ceiling, or the scene fails naming the
// file and the record's path ("Casel.json: ....levels[3].needleSpeed: must be between ...").
#pragma once

#include "engine/core/Math.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Weak.h"
#include "game/shell/ThemeProgress.h"

#include <array>

namespace nj {

class SceneObject;

struct LevelRecord {
    Weak<SceneObject> object;     ///< the level's track and scenery; only the played one is active
    Weak<SceneObject> spawnPoint; ///< the truck's start position and rotation
    Vec3 centreOfMass{0};         ///< local position of the truck's "COM", metres, each axis -2..2
    float pushSpeed = 0;          ///< m/s² of each of the centred launch's pushes, 0..200
    float needleSpeed = 1;        ///< the needle's swing speed, x its clip's pace, 0.25..4
};

using ThemeLevels = std::array<LevelRecord, ThemeProgress::levelsPerTheme>;

template <> struct FieldCodec<LevelRecord> : RecordCodec<LevelRecord> { static const Members& members(); };

} // namespace nj
