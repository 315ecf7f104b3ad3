#include "game/menus/PlayerData.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace nj {

const FieldCodec<playerData>::Members& FieldCodec<playerData>::members() {
    static const Members m{
        member("truck_On", &playerData::truck_On),       member("truckOff", &playerData::truckOff),
        member("tryOnce", &playerData::tryOnce),         member("UnlockWithAds", &playerData::UnlockWithAds),
        member("Select", &playerData::Select),           member("Unlock", &playerData::Unlock),
        member("lockImg", &playerData::lockImg),         member("coinImg", &playerData::coinImg),
        member("playerPrice", &playerData::playerPrice), memberInRange("prices", &playerData::prices, 0, 1000000),
    };
    return m;
}

} // namespace nj
