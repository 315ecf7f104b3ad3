#include "engine/core/Input.h"

#include <algorithm>

namespace nj {

bool Input::keyPressed(Key key) { return std::find(pressed_.begin(), pressed_.end(), key) != pressed_.end(); }

bool Input::keyHeld(Key key) { return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end(); }

void Input::pushPointer(const PointerEvent& e) {
    pointer_.push_back(e);
    if (e.kind == PointerEvent::Kind::Down) touchPlayer_ = e.pointerId != 0;
}

void Input::pushKeyDown(Key key) {
    touchPlayer_ = false;
    pressed_.push_back(key);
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
    screen_ = {1920, 1080};
    touchPlayer_ = false;
}

} // namespace nj
