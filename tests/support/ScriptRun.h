// Plays an input script (engine/ui/InputScript) against a fixture's frames, the way the app's
// --script does: each frame gets the events that are due by its start.
#pragma once

#include "engine/core/Time.h"
#include "engine/ui/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace nj::test {

/// Feeds `text` for `seconds` of 1/60 s frames, calling `step` once a frame.
template <typename Step> void runScript(const std::string& text, double seconds, Step&& step) {
    std::string error;
    auto script = InputScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        script->feed(Time::unscaledTime());
        step();
    }
}

} // namespace nj::test
