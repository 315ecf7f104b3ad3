// Delayed calls by name: an action of the component, called after a span of game time.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

class Swapper : public Component {
public:
    int swaps = 0;
    long swappedAt = -1;
    void changetexture() {
        ++swaps;
        swappedAt = Time::frameCount();
    }
    static void describe(TypeInfo<Swapper>& t) { t.action("changetexture", &Swapper::changetexture); }
};
class InvokeTest : public test::SceneFixture {
protected:
    InvokeTest() { TypeRegistry::get().add<Swapper>("Swapper"); }
};

TEST_F(InvokeTest, CallsTheNamedActionAfterTheDelayInGameTime) {
    auto& s = scene().createObject("S").addComponent<Swapper>();
    step(); // frame 1 at t = 0
    s.invoke("changetexture", 1.5);
    Time::setTimeScale(0);
    simulate(3);
    EXPECT_EQ(s.swaps, 0); // paused: game time stands still
    Time::setTimeScale(1);
    simulate(2);
    EXPECT_EQ(s.swaps, 1);
}

TEST_F(InvokeTest, UnknownNameLogsWhenItComesDue) {
    auto& s = scene().createObject("S").addComponent<Swapper>();
    LogCapture log;
    s.invoke("changetexture2", 0.1);
    simulate(0.5);
    EXPECT_TRUE(log.contains("'S' has no action 'changetexture2'"));
    EXPECT_EQ(s.swaps, 0);
}

} // namespace
} // namespace nj
