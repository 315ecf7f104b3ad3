// playerData: one truck's record on the older truck-selection panel (PlayerSelection): its
// controls, its marks and its price in the panel's own money.
#pragma once

#include "engine/core/RecordCodec.h"
#include "engine/core/Weak.h"

namespace nj {

class Button;
class SceneObject;
class Text;

struct playerData {
    Weak<Button> tryOnce;      ///< nothing reads it
    Weak<Button> selectButton; ///< nothing reads it
    Weak<Button> unlockButton; ///< hidden once unlocked; its animator has the state "LowCoins"
    Weak<SceneObject> lockImg; ///< nothing reads it
    Weak<SceneObject> coinImg; ///< nothing reads it
    Weak<Text> playerPrice;    ///< shows prices
    int prices = 0;            ///< the panel's money the truck costs, >= 0
};

template <> struct FieldCodec<playerData> : RecordCodec<playerData> { static const Members& members(); };

} // namespace nj
