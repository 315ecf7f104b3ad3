#include "game/menus/PlayerData.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace nj {

const FieldCodec<playerData>::Members& FieldCodec<playerData>::members() {
    static const Members m{
        member("tryOnce", &playerData::tryOnce),
        member("Select", &playerData::selectButton),
        member("Unlock", &playerData::unlockButton),
        member("lockImg", &playerData::lockImg),
        member("coinImg", &playerData::coinImg),
        member("playerPrice", &playerData::playerPrice),
        memberWithin("prices", &playerData::prices, 0, 1000000),
    };
    return m;
}

} // namespace nj
