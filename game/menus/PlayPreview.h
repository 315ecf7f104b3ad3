// PlayPreview: the line over the garage's PLAY button that says what PLAY starts, "FOREST ·
// LEVEL 4": the theme of this scene and the level PLAY opens in it (ThemeProgress). Above it
// the stars still to earn ("12 STARS TO EARN", LevelStars); once every level is won a third
// line says so, and PLAY replays the last theme's levels.
//
//   start()  first frame: every line from the store; every way the level or theme changes
//            reloads the scene, so they never go stale. In a scene that is no theme's, hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Text;

class PlayPreview : public Component {
public:
    Weak<Text> levelLine;            ///< "THEME · LEVEL N", N counted from 1
    Weak<SceneObject> everyLevelWon; ///< shown only once every level is won
    Weak<Text> starsLine;            ///< the stars every level could still add

    void start() override;

    static void describe(TypeInfo<PlayPreview>& t);
};

} // namespace nj
