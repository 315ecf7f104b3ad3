/*
 * Keeps one frame's pointer and key events in static lists that the feeders fill and endFrame()
 * empties, while held keys stay in a separate list until their key-up. Event times are optional,
 * and timeOf() turns a missing one into the frame's start.
 */
#include "engine/core/Input.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace nj {

bool Input::keyPressed(Key key) {
    return std::any_of(pressed_.begin(), pressed_.end(), [key](const KeyPress& p) { return p.key == key; });
}

bool Input::keyHeld(Key key) { return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end(); }

double Input::keyPressTime(Key key) {
    // The list is in order of arrival, so of two presses of one key the earlier gives the time.
    const auto it = std::find_if(pressed_.begin(), pressed_.end(), [key](const KeyPress& p) { return p.key == key; });
    return timeOf(it == pressed_.end() ? std::nullopt : it->time);
}

double Input::timeOf(const std::optional<double>& at) { return at ? *at : Time::unscaledTime(); }

double Input::handledTime() { return timeOf(handled_); }

void Input::pushPointer(const PointerEvent& e) {
    pointer_.push_back(e);
    if (e.kind == PointerEvent::Kind::Down) touchPlayer_ = e.pointerId != 0;
}

void Input::pushKeyDown(Key key, std::optional<double> time) {
    touchPlayer_ = false;
    pressed_.push_back({key, time});
    // A repeated key-down adds a press but no second held entry.
    if (!keyHeld(key)) heldKeys_.push_back(key);
}

void Input::pushKeyUp(Key key) { std::erase(heldKeys_, key); }

void Input::endFrame() {
    pointer_.clear();
    pressed_.clear();
}

void Input::reset() {
    endFrame();
    heldKeys_.clear();
    handled_.reset();
    handledByPointer_ = false;
    screen_ = {1920, 1080};
    touchPlayer_ = false;
}

} // namespace nj
