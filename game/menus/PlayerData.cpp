/*
 * Maps each key of a stored truck record to its playerData field, with a floor of 0 on the price,
 * so the codec can fill records by name.
 */
#include "game/menus/PlayerData.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace nj {

const FieldCodec<playerData>::Members& FieldCodec<playerData>::members() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const Members m{
        member("tryOnce", &playerData::tryOnce),         member("Select", &playerData::selectButton),
        member("Unlock", &playerData::unlockButton),     member("lockImg", &playerData::lockImg),
        member("coinImg", &playerData::coinImg),         member("playerPrice", &playerData::playerPrice),
        memberAtLeast("prices", &playerData::prices, 0),
    };
    return m;
}

} // namespace nj
