// WinSummary: the win panel's card says what the win was worth. Its three stars light one by
// one up to the stars the press earned, beside how far from upright the press came ("+38 ms"),
// and the win of a theme's last level turns the card into the theme's moment: "CASEL COMPLETE"
// with the theme's stars and the theme that opens, or after the last theme "EVERY LEVEL WON!"
// with the stars of every theme.
//
//   show...()  level play fills the card at the win, before the panel shows.
//   onEnable() the panel shows: the stars start lighting, one every starSeconds of real time
//              (the panel may come up while the game is paused).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <vector>

namespace nj {

class Image;
class Text;

class WinSummary : public Component {
public:
    std::vector<Weak<Image>> stars;   ///< in the order they light; 3 entries
    Weak<Text> title;                 ///< "LEVEL COMPLETE!", or the theme's moment
    Weak<Text> pressOffset;           ///< how far from upright the press came, "+38 ms"
    Weak<Text> themeLine;             ///< the theme's moment: its stars and what opens; hidden otherwise
    Color litColor{1, 0.8f, 0.2f, 1}; ///< a star earned
    Color dimColor{1, 1, 1, 0.16f};   ///< a star not earned
    float starSeconds = 0.35f;        ///< s between two stars lighting, > 0

    /// The stars this win earned and its press, ms from upright (NaN: no figure shown).
    void showStars(int earned, float msFromUpright);
    /// The win finished `theme`: its moment, and the next theme's name when one opens.
    void showThemeComplete(int theme);

    void onEnable() override;

    static void describe(TypeInfo<WinSummary>& t);

private:
    Routine lightStars();

    int earned_ = 0;
    RoutineHandle lighting_;
};

} // namespace nj
