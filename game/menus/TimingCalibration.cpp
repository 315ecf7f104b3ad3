/*
 * Measures tap lateness in sets: begin() makes a new BeatTaps and sets running_, and finish() or
 * close() clears it. Frame updates and taps both go through playDueBeat(), so whichever comes
 * first in a frame registers the due beat and the other finds nextBeat_ already moved on. taps_ is
 * empty until the first begin(), so running_ has to be checked before it is dereferenced. A set
 * can be completed by a tap or by a beat, which is why both update() and takeTap() can call
 * finish().
 */
#include "game/menus/TimingCalibration.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/shell/InputOffset.h"
#include "game/shell/SceneRefs.h"

#include <algorithm>
#include <string>

namespace nj {

namespace {

constexpr double flashSeconds = 0.2; ///< how long a beat's flash takes to fade

void setText(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

/// When a tap key was pressed this frame (the earliest of them); none when none was.
std::optional<double> tapKeyTime() {
    std::optional<double> earliest;
    // For the first pressed key value_or falls back to that key's own time, so min returns it;
    // later keys can only lower it. Space at 3.10 s and Return at 3.05 s give 3.05, one tap for
    // the frame.
    for (Key key : {Key::Space, Key::Return, Key::GamepadA})
        if (Input::keyPressed(key))
            earliest = std::min(earliest.value_or(Input::keyPressTime(key)), Input::keyPressTime(key));
    return earliest;
}

/// What the result says about the lateness measured and the offset stored from it.
std::string resultText(int medianMs, int spreadMs, int storedMs) {
    const std::string spread = " (spread " + std::to_string(spreadMs) + " ms). ";
    // A negative median is shown without its sign: -30 reads "30 ms before the beat". finish()
    // clamps such a median to 0 before storing it.
    if (medianMs < 0)
        return "Done: your taps land " + std::to_string(-medianMs) + " ms before the beat" + spread +
               "Stored 0 ms: a press is never judged before it lands.";
    const std::string landed = "Done: your taps land " + std::to_string(medianMs) + " ms after the beat" + spread;
    // The median exceeds the stored value only when finish() has cut it down to
    // InputOffset::mostMs.
    if (medianMs > storedMs) return landed + "Stored " + std::to_string(storedMs) + " ms, the most the game makes up.";
    return landed + "Stored " + std::to_string(storedMs) + " ms: presses are judged that much earlier.";
}

} // namespace

bool TimingCalibration::open() {
    const TimingCalibration* screen = instance.get();
    return screen && screen->isActiveAndEnabled();
}

void TimingCalibration::awake() { instance = this; }

void TimingCalibration::onEnable() { begin(); }

void TimingCalibration::begin() {
    // Replaces the whole set, so taps from an earlier, finished or abandoned one do not count
    // towards this one.
    taps_.emplace(beatInterval, tapsWanted);
    nextBeat_ = Time::unscaledTime() + leadIn;
    // -1 stands for no beat yet; it keeps the flash dark through the lead-in.
    lastBeat_ = -1;
    running_ = true;
    show(doneButtons, false);
    setText(status, "Tap along with the beat: " + std::to_string(tapsWanted) + " taps");
    showOffset(InputOffset::milliseconds());
}

void TimingCalibration::showOffset(int ms) { setText(result, "Input offset: " + std::to_string(ms) + " ms"); }

void TimingCalibration::playDueBeat(double now) {
    if (!running_ || now < nextBeat_) return;
    // The beat is where the player sees and hears it: this frame.
    taps_->beat(now);
    lastBeat_ = now;
    Log::info("timing: beat at ", now, " s");
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    // Counted from the due time, not from now, so frame delays do not add up: a beat due at 10.0 s
    // and played at 10.01 is still followed by one at 10.6.
    nextBeat_ += beatInterval;
    // With an interval of 0.6, a beat due at 10.0 s but reached at 12.0 would leave the next at
    // 10.6, already past; it moves to 12.6 instead.
    if (nextBeat_ <= now) nextBeat_ = now + beatInterval; // a long stall does not fire a burst
}

void TimingCalibration::update() {
    const double now = Time::unscaledTime();
    playDueBeat(now);
    if (Image* light = flash.get()) {
        // Before the first beat the age is taken as the full fade time, which gives alpha 0. A
        // beat 0.05 s old gives 1 - 0.05 / 0.2 = 0.75.
        const double since = lastBeat_ < 0 ? flashSeconds : now - lastBeat_;
        light->color.a = static_cast<float>(std::clamp(1 - since / flashSeconds, 0.0, 1.0));
    }
    // Comes after playDueBeat(), whose beat may complete the set, and before the key taps:
    // finish() clears running_, so a key pressed in this same frame is ignored.
    if (running_ && taps_->complete()) finish(); // an early tap counted with its beat
    if (const auto key = tapKeyTime()) takeTap(*key);
}

void TimingCalibration::lateUpdate() {
    if (Input::keyPressed(Key::Escape) || Input::keyPressed(Key::GamepadB)) close();
}

void TimingCalibration::tapScreen() { takeTap(Input::handledTime()); }

void TimingCalibration::takeTap(double time) {
    if (!running_) return;
    playDueBeat(Time::unscaledTime()); // a tap in the frame its beat falls due is judged after the beat
    const int wanted = taps_->wanted();
    // playDueBeat() has just left nextBeat_ ahead of the current time, so the set is handed the
    // coming beat along with the tap.
    const BeatTaps::Verdict verdict = taps_->tap(time, nextBeat_);
    if (verdict == BeatTaps::Verdict::SameBeat) return; // a finger's bounce: nothing to say
    if (verdict == BeatTaps::Verdict::OffTheBeat) {
        setText(status, "Off the beat, not counted: tap with the flash (" + std::to_string(taps_->matched()) + " of " +
                            std::to_string(wanted) + ")");
        return;
    }
    if (taps_->complete()) {
        finish();
        return;
    }
    setText(status, std::to_string(taps_->matched()) + " of " + std::to_string(wanted) + " taps");
}

void TimingCalibration::finish() {
    running_ = false;
    // A median of -12 ms becomes 0, and one above mostMs becomes mostMs. The text below still gets
    // the unclamped median, so the player sees what was measured.
    const int offset = std::clamp(taps_->medianMs(), 0, InputOffset::mostMs); // presses cannot be judged early
    InputOffset::store(offset);
    Log::info("timing: input offset ", offset, " ms from ", taps_->matched(), " taps (spread ", taps_->spreadMs(),
              " ms)");
    setText(status, resultText(taps_->medianMs(), taps_->spreadMs(), offset));
    showOffset(offset);
    show(doneButtons, true);
}

void TimingCalibration::startOver() {
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    begin();
}

void TimingCalibration::resetOffset() {
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    InputOffset::store(0);
    Log::info("timing: reset the input offset to 0 ms");
    showOffset(0);
}

void TimingCalibration::close() {
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    // Closing in the middle of a set stores nothing; the offset keeps its last stored value, and
    // enabling the screen again begins a fresh set.
    running_ = false;
    object().setActive(false);
}

void TimingCalibration::describe(TypeInfo<TimingCalibration>& t) {
    t.field("beatInterval", &TimingCalibration::beatInterval).range(0.5f, 0.8f);
    t.field("leadIn", &TimingCalibration::leadIn).atLeast(0).atMost(10);
    t.field("flash", &TimingCalibration::flash);
    t.field("status", &TimingCalibration::status);
    t.field("result", &TimingCalibration::result);
    t.field("doneButtons", &TimingCalibration::doneButtons);
    t.action("Tap", &TimingCalibration::tapScreen);
    t.action("TryAgain", &TimingCalibration::startOver);
    t.action("ResetOffset", &TimingCalibration::resetOffset);
    t.action("Close", &TimingCalibration::close);
}

} // namespace nj
