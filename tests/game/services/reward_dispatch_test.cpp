// The reward dispatch without a live paying component: each of the five reward types is dropped
// with a line saying so, and every other type pays nothing and says nothing. (The types paid by
// a live garage, level play and daily reward are tested with those components.)
#include "engine/core/Log.h"
#include "game/services/RewardDispatch.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using RewardDispatchTest = test::SceneFixture;

TEST_F(RewardDispatchTest, AMissingPayerDropsTheReward) {
    struct Case {
        int type;
        const char* line; // nullptr: nothing is logged
    };
    // clang-format off
    const Case cases[] = {
        //  type   line
        {   -1,    nullptr                                                         },   // cleared after a payment
        {   0,     nullptr                                                         },   // before any request
        {   1,     "reward type 1 dropped: no garage is live"                      },
        {   2,     "reward type 2 dropped: no garage is live"                      },
        {   3,     "reward type 3 dropped: no garage is live"                      },
        {   4,     "reward type 4 dropped: no level play is live"                  },
        {   5,     "reward type 5 dropped: no daily reward is live"                },
        {   6,     nullptr                                                         },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LogCapture log;
        DispatchReward(c.type);
        if (c.line)
            EXPECT_TRUE(log.contains(c.line));
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

} // namespace
} // namespace nj
