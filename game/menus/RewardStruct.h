// RewardStruct: one slot of the daily reward's seven, as the designer lays it out on the board:
// what it pays and the board pieces that show its state.
#pragma once

#include "engine/core/RecordCodec.h"
#include "engine/core/Weak.h"

#include <string>

namespace nj {

class Animator;
class SceneObject;
class Text;

struct RewardStruct {
    enum MyEnum : int { COINS = 0, TRUCK = 1 };
    enum Status : int { LOCKED = 0, CLAIMED = 1 };

    std::string day;                ///< the slot's label; nothing reads it
    MyEnum rewardType = COINS;      ///< a TRUCK slot is marked claimed and pays nothing
    int rewardAmount = 0;           ///< coins a COINS slot pays, 0 to 100,000
    Weak<Text> showText;            ///< shows rewardAmount
    Weak<SceneObject> lockImage;    ///< over a slot not yet reached
    Weak<Animator> shineAnimation;  ///< runs on the slot on offer
    Weak<SceneObject> claimedImage; ///< shown once the slot is claimed
    Status status = LOCKED;         ///< CLAIMED once claimed; nothing reads it
};

template <> struct FieldCodec<RewardStruct> : RecordCodec<RewardStruct> { static const Members& members(); };

} // namespace nj
