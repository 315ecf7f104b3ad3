// LevelStarMarks: the stars on one theme's panel of the level selection. Beside its
// LevelsController, it marks each open level's button with the best stars won there (a child
// "Stars" holding one image a star, lit up to the best) and writes the theme's total, "12/30".
//
//   start()  first frame, after the panel's buttons are set up: every mark from the store.
//            Every way a level is won reloads the scene, so the marks never go stale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Text;

class LevelStarMarks : public Component {
public:
    Weak<Text> total;                 ///< the theme's stars, "12/30"
    Color litColor{1, 0.8f, 0.2f, 1}; ///< a star won
    Color dimColor{0, 0, 0, 0.28f};   ///< a star still to win

    void start() override;

    static void describe(TypeInfo<LevelStarMarks>& t);
};

} // namespace nj
