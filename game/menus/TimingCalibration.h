// TimingCalibration: the settings' TIMING screen, which measures how late the player's presses
// land (a phone's touch and display lag) and stores it as the input offset (InputOffset), by
// which level play judges a press. A beat plays (a click and a flash); the player taps along with
// it (Space, Enter, a pad's A, or a touch anywhere on the screen, counted as it lands) until
// enough taps match a beat (BeatTaps: one a beat); the median lateness is stored, within
// 0..InputOffset::mostMs, and the screen says what was stored and why, with a way to try again
// or reset the offset to 0.
// Beats and taps run on the real-time clock `--script` times use, a tap at the moment it
// happened, and each beat logs "timing: beat at T s", so a script can tap along.
//
//   onEnable()    the screen opens: a fresh set, the first beat after the lead-in.
//   update()      each frame: the beat when it is due, the flash fading, key taps.
//   lateUpdate()  the back key closes the screen. Late, so the menu's own back-key handling in
//                 update() has seen the screen open this frame and left the key to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "game/menus/BeatTaps.h"

#include <optional>

namespace nj {

class Image;
class Text;

class TimingCalibration : public Component {
public:
    static inline Instance<TimingCalibration> instance; ///< the screen; empty once it is gone

    float beatInterval = 0.6f;     ///< s between beats, 0.5..0.8
    float leadIn = 1.2f;           ///< s from opening to the first beat, 0 to 10
    Weak<Image> flash;             ///< lights up on each beat
    Weak<Text> status;             ///< what to do, and how many taps are in
    Weak<Text> result;             ///< the stored offset
    Weak<SceneObject> doneButtons; ///< try again and reset, shown once a set is complete

    /// True while the screen is open: it then answers the back key itself.
    static bool open();

    void tapScreen();   ///< a touch on the screen (the tap area's press): `Tap`
    void startOver();   ///< a fresh set of taps: `TryAgain`
    void resetOffset(); ///< stores an offset of 0: `ResetOffset`
    void close();       ///< `Close`

    void awake() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    static void describe(TypeInfo<TimingCalibration>& t);

private:
    static constexpr int tapsWanted = 8;

    void begin();
    /// Plays the beat that is due by `now`, if one is.
    void playDueBeat(double now);
    /// A tap that happened at `time` (s, real-time clock), handled in this frame.
    void takeTap(double time);
    void finish();
    void showOffset(int ms);

    std::optional<BeatTaps> taps_;
    double nextBeat_ = 0;  ///< s on the real-time clock
    double lastBeat_ = -1; ///< s; when the flash was lit
    bool running_ = false;
};

} // namespace nj
