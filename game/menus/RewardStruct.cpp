/*
 * Gives the record codec the name and member behind each field of a reward slot, with bounds of 0
 * and 100,000 on the coin amount. The list is a function-local static, built on the first call and
 * shared by later ones.
 */
#include "game/menus/RewardStruct.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace nj {

const FieldCodec<RewardStruct>::Members& FieldCodec<RewardStruct>::members() {
    static const Members m{
        member("day", &RewardStruct::day),
        member("rewardType", &RewardStruct::rewardType),
        memberWithin("rewardAmount", &RewardStruct::rewardAmount, 0, 100000),
        member("showText", &RewardStruct::showText),
        member("lockImage", &RewardStruct::lockImage),
        member("shineAnimation", &RewardStruct::shineAnimation),
        member("claimedImage", &RewardStruct::claimedImage),
        member("status", &RewardStruct::status),
    };
    return m;
}

} // namespace nj
