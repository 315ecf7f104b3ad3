// The game's designer fields refuse, at load, every value outside the range their comments
// promise, naming the file and the JSON path; the code behind them then needs no clamps.
#include "engine/scene/SceneReader.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

TEST(GameTypesTest, OutOfRangeFieldsFailTheLoadNamingWhere) {
    // clang-format off
    struct RangeCase { const char* type; const char* fields; const char* message; };
    // Paths count array elements from zero, so the -5 in [0, 150, -5] is reported at [2], and the
    // valid 0 and 150 before it must pass. Limits belong to the field, not the type of value: a
    // price may be 0, an advert count may not.
    const RangeCase cases[] = {
        //  type                        fields                                          the error names
        {   "PlayersUnlockController",  R"({"playerUnlockPrice": [0, 150, -5]})",       "fields.playerUnlockPrice[2]: must be at least 0, got -5" },
        {   "PlayersUnlockController",  R"({"playerAdsAmount": [1, 0]})",               "fields.playerAdsAmount[1]: must be at least 1, got 0" },  // 0 adverts would never count down
        {   "DailyReward",              R"({"rewards": [{"rewardAmount": 50}, {"rewardAmount": -1}]})", "fields.rewards[1].rewardAmount: must be between 0 and 100000, got -1" },
        {   "DailyReward",              R"({"rewards": [{"rewardAmount": 1000000000}]})", "fields.rewards[0].rewardAmount: must be between 0 and 100000, got 1000000000" },
        {   "PlayerSelection",          R"({"myPlayers": [{"prices": -150}]})",         "fields.myPlayers[0].prices: must be between 0 and 1000000, got -150" },
        {   "PlayersUnlockController",  R"({"playerUnlockPrice": [150, 2000000000]})",  "fields.playerUnlockPrice[1]: must be at most 1000000, got 2000000000" },
        {   "GameManager",              R"({"coinsWinOnPlay": 1000000000})",            "fields.coinsWinOnPlay: must be at most 100000, got 1000000000" },
        {   "GameManager",              R"({"countTimer": 600})",                       "fields.countTimer: must be at most 60, got 600" },   // a level's needle speeds are checked with its records
        {   "JsonParsing",              R"({"showFrequency": 2000000000})",             "fields.showFrequency: must be at most 1000000000, got 2000000000" },
        {   "CarController",            R"({"speed": [1, -0.5]})",                      "fields.speed[1]: must be at least 0, got -0.5" },
        {   "JsonParsing",              R"({"showFrequency": 0})",                      "fields.showFrequency: must be at least 1, got 0" },
        {   "JsonParsing",              R"({"screenOrientation": 3})",                  "fields.screenOrientation: must be one of 1, 2, got 3" },
    };
    // clang-format on
    for (const RangeCase& c : cases) {
        // Wraps the row in the smallest scene that holds one component. The closing "}]}]}" ends
        // the component, its list, the object, the object list and the scene, so it has to match
        // what the opening text leaves open.
        const std::string scene = std::string(R"({"objects": [{"name": "Subject", "components": [{"type": ")") +
                                  c.type + R"(", "fields": )" + c.fields + "}]}]}";
        // A new reader for each row keeps a failed load from affecting the next.
        SceneReader reader;
        try {
            // The scene comes from the string; the second argument supplies the file name that the
            // error has to begin with.
            reader.buildSceneFromText(scene, "scenes/Bad.json");
            // Records the failure without leaving the loop, so the remaining rows are still
            // checked.
            ADD_FAILURE() << c.type << " accepted " << c.fields;
        } catch (const SceneError& e) {
            // The file, the component's path and the row's message must appear as one unbroken
            // piece, so a correct message under the wrong path fails too.
            EXPECT_THAT(e.what(),
                        ::testing::HasSubstr(std::string("scenes/Bad.json: objects[0].components[0].") + c.message))
                << c.type;
        }
    }
}

} // namespace
} // namespace nj
