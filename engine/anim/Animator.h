// Animator: plays named states, one clip each, on its object and the children the clip's tracks
// name. Play("lowCoinAnim") starts a state from its beginning; a looping state repeats, a
// one-shot holds its last pose. Disabling the animator freezes the pose where it is; enabling
// it again goes on from there. Events whose time the clip passes call actions by name on the
// components of the animated object, in clip order.
//
// When it runs: in the Animation phase, after lateUpdate() and before rendering, advanced by
// the frame's scaled time (or real time with unscaledTime, for menus shown while paused).
// The default state (or the first clip) starts when the animator is created.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace nj {

class Animator : public Component {
public:
    std::vector<AnimationClipRef> clips; ///< the states, named by their clips
    std::string defaultState;            ///< "" plays the first clip; "none" waits for Play
    float speed = 1;                     ///< clip seconds per second
    bool unscaledTime = false;           ///< advance in real time, also while the game is paused

    /// Starts the named state from its beginning. An unknown name logs a line and changes nothing.
    void Play(std::string state);
    /// Starts the named state at `clipTime` (s into its clip) as if it had begun there at
    /// `startTime` (s on the clock the animator runs by: game time, or real time with
    /// unscaledTime), which may lie between frames or ahead: until then it holds that pose, and
    /// each frame after it poses the state as far on as that frame's end is from `startTime`.
    /// So a swing started at the moment of a touch is where it would be whatever the frame rate.
    void playFrom(std::string state, double startTime, float clipTime = 0);
    const std::string& currentState() const { return state_; }
    /// The current state's clip; nullptr before any state has started.
    const AnimationClip* currentClip() const { return clip_; }
    float stateTime() const { return time_; }
    /// A state is running and has not reached its end (looping states always are).
    bool isPlaying() const;

    /// Moves the current state on by `seconds` of clip time (before speed), poses the objects
    /// and fires the events passed. The Animation phase calls it.
    void advance(float seconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Animator>& t);

private:
    const AnimationClip* find(const std::string& name) const;
    void pose();
    void fire(float from, float to);

    const AnimationClip* clip_ = nullptr;
    std::string state_;
    float time_ = 0;                 ///< seconds into the clip, within one pass for loops
    std::optional<double> startsAt_; ///< playFrom's start, until a frame has passed it
};

} // namespace nj
