// Scene loads: immediate ones switch before the next frame; asynchronous ones build on a worker
// while the current scene runs on; several requests in a frame make one switch; a broken scene
// leaves the game where it is; objects kept across loads keep their state and routines; a scene
// built ahead (at start-up, or while another scene shows) is the one opened, and nothing of it
// runs before.
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace nj {
namespace {

/// Records where it was built and how often it ran.
class Marker : public Component {
public:
    static inline std::thread::id builtOn;
    static inline int made = 0;
    Marker() {
        builtOn = std::this_thread::get_id();
        ++made;
    }
    static inline std::map<std::string, int> updatesByObject;
    int updates = 0;
    int routineSteps = 0;
    void update() override {
        ++updates;
        ++updatesByObject[object().name()];
    }
    Routine count() {
        for (;;) {
            co_await nextFrame();
            ++routineSteps;
        }
    }
    static void describe(TypeInfo<Marker>&) {}
};
class SceneLoadTest : public test::SceneFixture {
protected:
    SceneLoadTest() {
        TypeRegistry::get().add<Marker>("Marker");
        std::filesystem::create_directories(dir.path() / "scenes");
        write("build.json", R"({ "scenes": ["First", "Second", "Third"] })");
        for (const char* name : {"First", "Second", "Third"})
            write(std::string("scenes/") + name + ".json", std::string(R"({ "objects": [ { "name": ")") + name +
                                                               R"(", "components": [ { "type": "Marker" } ] } ] })");
        write("scenes/Broken.json",
              R"({ "objects": [ { "components": [ { "type": "Marker", "fields": { "x": 1 } } ] } ] })");
        Content::setRoots({dir.path()});
        SceneManager::setSource(std::make_shared<SceneReader>());
        EXPECT_TRUE(SceneManager::openNow(0));
    }
    ~SceneLoadTest() override { Content::setRoots(Content::defaultRoots()); }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }
    Marker* marker(const char* name) {
        SceneObject* o = SceneManager::activeScene()->find(name);
        return o ? o->getComponent<Marker>() : nullptr;
    }
    test::TempDir dir;
};

TEST_F(SceneLoadTest, ImmediateLoadSwitchesBeforeTheNextFrame) {
    step();
    SceneManager::loadScene("Second");
    EXPECT_EQ(SceneManager::activeSceneName(), "First"); // the frame in progress finishes first
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
}

TEST_F(SceneLoadTest, AsynchronousLoadBuildsOnAWorkerWhileTheCurrentSceneRuns) {
    step();
    const int before = Marker::updatesByObject["First"];
    SceneManager::loadSceneAsync(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    step(); // First runs one more frame while Third is built, then the switch
    EXPECT_EQ(Marker::updatesByObject["First"], before + 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Third");
    EXPECT_NE(Marker::builtOn, std::this_thread::get_id());
}

TEST_F(SceneLoadTest, SeveralRequestsInOneFrameEndInOneSwitchToTheLast) {
    LogCapture log;
    SceneManager::loadSceneAsync("Second");
    SceneManager::loadScene("Third");
    SceneManager::loadSceneAsync("Second");
    step(3);
    EXPECT_EQ(log.count("scene opened"), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(SceneLoadTest, BrokenSceneIsLoggedOnceAndTheGameStaysPut) {
    // clang-format off
    struct Case { bool async; };
    // clang-format on
    for (const Case c : {Case{false}, Case{true}}) {
        LogCapture log;
        if (c.async)
            SceneManager::loadSceneAsync("Broken");
        else
            SceneManager::loadScene("Broken");
        step(3);
        EXPECT_EQ(SceneManager::activeSceneName(), "First");
        ASSERT_EQ(log.count("scenes/Broken.json: objects[0].components[0].fields.x: unknown field of Marker"), 1);
    }
}

TEST_F(SceneLoadTest, KeptObjectSurvivesLoadsWithItsStateAndRoutines) {
    auto& keeper = SceneManager::activeScene()->createObject("Clock");
    auto& m = keeper.addComponent<Marker>();
    m.startRoutine(m.count());
    SceneManager::dontDestroyOnLoad(keeper);
    Weak<Marker> handle(&m);
    step(2);
    SceneManager::loadScene("Second");
    step(3);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->updates, 5);
    EXPECT_EQ(handle->routineSteps, 5);
    EXPECT_EQ(SceneManager::activeScene()->find("Clock"), nullptr); // not part of the new scene
}

TEST_F(SceneLoadTest, ASceneBuiltAheadIsOpenedAsBuiltAndAnotherOneIsBuiltAfresh) {
    struct Case {
        const char* ahead;
        const char* opened;
        bool opens;
    };
    // clang-format off
    const Case cases[] = {
        //  built ahead   opened     opens
        {   "Second",     "Second",  true  },   // what the worker built starts
        {   "Second",     "Third",   true  },   // another name: that one is built now
        {   "Broken",     "Broken",  false },   // the worker's fault is the open's one log line
    };
    // clang-format on
    for (const Case& c : cases) {
        LogCapture log;
        SceneManager::buildAhead(c.ahead);
        EXPECT_EQ(SceneManager::openNow(c.opened), c.opens) << c.opened;
        EXPECT_EQ(SceneManager::activeSceneName(), c.opens ? c.opened : "First") << c.opened;
        if (c.opens && c.ahead == std::string(c.opened)) {
            EXPECT_NE(Marker::builtOn, std::this_thread::get_id()) << "built on the worker";
        }
        EXPECT_EQ(log.count("scene opened"), c.opens ? 1 : 0);
        EXPECT_EQ(log.count("unknown field of Marker"), c.opens ? 0 : 1);
        SceneManager::openNow("First");
    }
    SceneManager::buildAhead(9); // outside the build order: nothing to build
    EXPECT_TRUE(SceneManager::openNow(0));
}

TEST_F(SceneLoadTest, ASceneBuiltAheadWhileAnotherRunsIsTheOneTheNextLoadOpensAndNothingOfItRunsBefore) {
    struct Case {
        const char* ahead;
        const char* loaded;
        bool async;
        int builds; ///< scenes made for the load, the one ahead included
    };
    // clang-format off
    const Case cases[] = {
        //  built ahead   loaded     async   builds
        {   "Second",     "Second",  true,   1 },   // the load takes what was built
        {   "Second",     "Second",  false,  1 },   // an immediate load too
        {   "Second",     "Third",   true,   2 },   // another scene: the one ahead is dropped
    };
    // clang-format on
    for (const Case& c : cases) {
        const int madeBefore = Marker::made;
        SceneManager::buildAhead(c.ahead);
        Scene* ahead = nullptr;
        for (int frame = 0; frame < 1000 && !ahead; ++frame) {
            step();
            ahead = SceneManager::builtAhead();
            if (!ahead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_NE(ahead, nullptr) << c.loaded;
        EXPECT_EQ(ahead->name(), c.ahead);
        EXPECT_FALSE(ahead->started()) << "nothing of it runs while the other scene shows";
        EXPECT_EQ(Marker::updatesByObject[c.ahead], 0);
        EXPECT_EQ(SceneManager::activeSceneName(), "First");
        if (c.async)
            SceneManager::loadSceneAsync(c.loaded);
        else
            SceneManager::loadScene(c.loaded);
        EXPECT_EQ(SceneManager::builtAhead(), nullptr) << "taken by the load";
        step(2);
        EXPECT_EQ(SceneManager::activeSceneName(), c.loaded);
        EXPECT_EQ(Marker::made - madeBefore, c.builds) << c.loaded;
        if (c.builds == 1) {
            EXPECT_EQ(SceneManager::activeScene(), ahead) << "the very scene built ahead";
        }
        SceneManager::openNow("First");
        Marker::updatesByObject.clear();
    }
}

TEST_F(SceneLoadTest, MissingBuildIndexIsRefusedWithALogLine) {
    LogCapture log;
    SceneManager::loadSceneAsync(7);
    step();
    EXPECT_TRUE(log.contains("no scene at build index 7"));
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
}

} // namespace
} // namespace nj
