// The settings' timing screen in the shipped menu: a beat the player taps along with, the median
// lateness stored as the input offset, and the back key closing the screen alone.
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

namespace nj {
namespace {

constexpr const char* settings = "MainMenu/MenuCanvas/SettingsPanel";
constexpr const char* screen = "MainMenu/MenuCanvas/TimingPanel";
constexpr double beatInterval = 0.6; ///< s, as the shipped screen beats

class TimingCalibrationTest : public test::GameSceneFixture {
protected:
    TimingCalibrationTest() {
        sink_ = Log::addSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
        open("Casel");
        play("0.0 click MainMenu/MenuCanvas/GaragePanel/SettingsBtn\n", 0.1);
        play(std::string("0.0 click ") + settings + "/TimingBtn\n", 0.1);
    }
    ~TimingCalibrationTest() override { Log::removeSink(sink_); }

    bool shown(const std::string& path) { return scene().find(path) != nullptr; }
    std::string text(const std::string& path) { return scene().find(path)->getComponent<Text>()->text; }
    void click(const std::string& path) { scene().find(path)->getComponent<Button>()->click(); }

    /// Runs `seconds` of frames, pressing Space `lateness` s after each beat the screen logs (an
    /// early tap, before the beat after the one logged).
    void tapAlong(double seconds, double lateness) {
        std::vector<double> due;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const double next = Time::unscaledTime() + Time::unscaledDeltaTime();
            if (!due.empty() && due.front() <= next) {
                Input::pushKeyDown(Key::Space);
                due.erase(due.begin());
            }
            const std::size_t seen = log_.size();
            step();
            for (std::size_t l = seen; l < log_.size(); ++l)
                if (double beat = 0; std::sscanf(log_[l].c_str(), "timing: beat at %lf s", &beat) == 1)
                    due.push_back(beat + (lateness < 0 ? beatInterval : 0) + lateness);
        }
    }
    /// Runs frames until the screen logs a beat; its time.
    double untilBeat() {
        for (int i = 0; i < 120; ++i) {
            const std::size_t seen = log_.size();
            step();
            for (std::size_t l = seen; l < log_.size(); ++l)
                if (double beat = 0; std::sscanf(log_[l].c_str(), "timing: beat at %lf s", &beat) == 1) return beat;
        }
        ADD_FAILURE() << "no beat within 2 s";
        return 0;
    }
    /// A touch on the screen (clear of its card) that happened at `time`, for the coming frame.
    static void touch(double time) {
        for (auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up})
            Input::pushPointer({kind, {60, 60}, 0, time});
    }
    std::vector<std::string> linesStarting(const std::string& start) const {
        std::vector<std::string> out;
        for (const auto& l : log_)
            if (l.rfind(start, 0) == 0) out.push_back(l);
        return out;
    }

    std::vector<std::string> log_;
    int sink_ = 0;
};

TEST_F(TimingCalibrationTest, EightTapsAlongWithTheBeatStoreTheirMedianLateness) {
    ASSERT_TRUE(shown(screen));
    play("0.0 key Space\n", 0.1); // before the first beat: left out, and the player asked for more
    EXPECT_THAT(text(std::string(screen) + "/Card/Status"), testing::StartsWith("Off the beat, not counted"));
    tapAlong(7.0, 0.060);
    EXPECT_GE(linesStarting("timing: beat at ").size(), 8u);
    const auto done = linesStarting("timing: input offset ");
    ASSERT_EQ(done.size(), 1u);
    int offset = -1, spread = -1;
    ASSERT_EQ(std::sscanf(done[0].c_str(), "timing: input offset %d ms from 8 taps (spread %d ms)", &offset, &spread),
              2)
        << done[0];
    EXPECT_NEAR(offset, 60, 17) << "a tap lands on the first frame at or after it";
    EXPECT_EQ(Prefs::getInt("inputOffsetMs"), offset);
    EXPECT_EQ(text(std::string(screen) + "/Card/Result"), "Input offset: " + std::to_string(offset) + " ms");
    EXPECT_TRUE(shown(std::string(screen) + "/Card/DoneButtons"));

    click(std::string(screen) + "/Card/DoneButtons/ResetBtn");
    EXPECT_EQ(Prefs::getInt("inputOffsetMs", -1), 0);
    click(std::string(screen) + "/Card/DoneButtons/TryAgainBtn");
    EXPECT_FALSE(shown(std::string(screen) + "/Card/DoneButtons"));
    tapAlong(7.0, -0.030); // early taps: an offset cannot judge the needle in the future
    EXPECT_EQ(linesStarting("timing: input offset ").size(), 2u);
    EXPECT_EQ(Prefs::getInt("inputOffsetMs", -1), 0);
}

TEST_F(TimingCalibrationTest, TapsFarLateStoreTheCeilingAndSaySo) {
    tapAlong(7.0, 0.300);
    const auto done = linesStarting("timing: input offset ");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rfind("timing: input offset 250 ms from 8 taps", 0), 0u) << done[0];
    EXPECT_EQ(Prefs::getInt("inputOffsetMs"), 250);
    const std::string said = text(std::string(screen) + "/Card/Status");
    EXPECT_THAT(said, testing::HasSubstr("300 ms after the beat"));
    EXPECT_THAT(said, testing::HasSubstr("Stored 250 ms, the most"));
}

TEST_F(TimingCalibrationTest, ATouchInItsBeatsFrameCountsForThatBeatAndASecondTouchAFrameLaterDoesNot) {
    double beat = untilBeat();
    for (int k = 0; k < 3; ++k) {
        // The frame the next beat falls due in takes a touch from just before the beat...
        const double due = beat + beatInterval;
        while (Time::unscaledTime() + Time::unscaledDeltaTime() < due) step();
        touch(Time::unscaledTime() + Time::unscaledDeltaTime() - 0.004);
        beat = untilBeat();
        // ...and the frame after it another, on the same beat.
        touch(Time::unscaledTime() + Time::unscaledDeltaTime());
        step();
    }
    EXPECT_EQ(text(std::string(screen) + "/Card/Status"), "3 of 8 taps") << "one tap a beat";
    tapAlong(4.0, 0.060);
    const auto done = linesStarting("timing: input offset ");
    ASSERT_EQ(done.size(), 1u);
    int offset = -1;
    ASSERT_EQ(std::sscanf(done[0].c_str(), "timing: input offset %d ms from 8 taps", &offset), 1) << done[0];
    EXPECT_NEAR(offset, 60, 17) << "the median of three taps at -4 ms and five at 60";
}

TEST_F(TimingCalibrationTest, TheBackKeyClosesTheScreenAloneAndStoresNothing) {
    tapAlong(2.5, 0.060); // a few taps, not a full set
    play("0.0 key Escape\n", 0.2);
    EXPECT_FALSE(shown(screen));
    EXPECT_TRUE(shown(settings)) << "back on the settings";
    EXPECT_FALSE(Application::quitRequested()) << "the key was the screen's, not the garage's";
    EXPECT_FALSE(Prefs::hasKey("inputOffsetMs"));
    const std::size_t beats = linesStarting("timing: beat at ").size();
    play("", 2.0);
    EXPECT_EQ(linesStarting("timing: beat at ").size(), beats) << "the beat stops with the screen";
}

} // namespace
} // namespace nj
