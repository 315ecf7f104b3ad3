/*
 * Lists the members a level record is read by, each one required and the numeric ones bounded, so
 * a bad scene value stops the load.
 */
#include "game/play/LevelRecord.h"

namespace nj {

const FieldCodec<LevelRecord>::Members& FieldCodec<LevelRecord>::members() {
    // Built once, on the first call; later calls share it.
    static const Members m{
        required(member("object", &LevelRecord::object)),
        required(member("spawnPoint", &LevelRecord::spawnPoint)),
        required(memberWithin("centreOfMass", &LevelRecord::centreOfMass, -2.0f, 2.0f)),
        required(memberWithin("pushSpeed", &LevelRecord::pushSpeed, 0.0f, 200.0f)),
        required(memberWithin("needleSpeed", &LevelRecord::needleSpeed, 0.25f, 4.0f)),
    };
    return m;
}

} // namespace nj
