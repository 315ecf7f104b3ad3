/*
 * Resets the global runtime before and after each test, so no state passes from one to the next,
 * and drives scenes through the same static SceneManager that game code uses.
 */
#include "tests/support/SceneFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneReader.h"

#include <cmath>

namespace nj::test {

SceneFixture::SceneFixture() {
    Runtime::reset();
    Content::setRoots(Content::defaultRoots());
    Random::seed(1);
    SceneManager::setDeterministicLoads(true);
    SceneManager::setSource(std::make_shared<SceneReader>());
}

SceneFixture::~SceneFixture() { Runtime::reset(); }

Scene& SceneFixture::scene() {
    if (Scene* s = SceneManager::activeScene()) return *s;
    return SceneManager::run(std::make_unique<Scene>("TestScene"));
}

Scene& SceneFixture::load(const std::string& json, const std::string& file) {
    try {
        // The cast is unchecked: the source must still be a SceneReader, as the constructor set
        // it.
        auto& reader = static_cast<SceneReader&>(*SceneManager::source());
        return SceneManager::run(reader.buildSceneFromText(json, file));
    } catch (const SceneError& e) {
        ADD_FAILURE() << e.what();
        return scene();
    }
}

void SceneFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::frame(frameSeconds);
}

// Rounds because the float 1/60 is slightly too large: 2.0 s gives about 119.99999, which
// truncation would turn into 119 frames.
void SceneFixture::simulate(double seconds) { step(static_cast<int>(std::lround(seconds / frameSeconds))); }

} // namespace nj::test
