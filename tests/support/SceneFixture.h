// SceneFixture: a clean runtime per test, a scene to build into (in code or from JSON text),
// and frames of exactly 1/60 s. SceneFixtureWith<...> also registers component types.
//
//   TEST_F(SceneFixture, ...) {
//       auto& o = scene().createObject("Truck");
//       auto& r = o.addComponent<Recorder>();
//       step();                    // one frame
//       simulate(2.0);             // 120 frames
//   }
#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace nj::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float frameSeconds = 1.0f / 60.0f;

    SceneFixture();
    ~SceneFixture() override;

    /// The running scene; an empty started one ("TestScene") unless a test loaded another.
    Scene& scene();
    /// Builds a scene from JSON text (scene file format) and runs it; fails the test on error.
    Scene& load(const std::string& json, const std::string& file = "scenes/TestScene.json");
    /// Runs `frames` frames of 1/60 s.
    void step(int frames = 1);
    /// Runs whole frames until `seconds` of real time have passed.
    void simulate(double seconds);
};

/// A SceneFixture whose scenes may name the component types of the given modules:
///   using MaterialTest = test::SceneFixtureWith<render::registerTypes>;
/// (Game and whole-program tests have every type already: see tests/ProgramTestMain.cpp.)
template <void (*... registerTypes)()> class SceneFixtureWith : public SceneFixture {
protected:
    SceneFixtureWith() { (registerTypes(), ...); }
};

} // namespace nj::test
