#include "game/play/PlayKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <optional>

namespace nj {

namespace {

/// Clicks the first of `buttons` that is on the screen; true when one was.
bool clickShown(std::initializer_list<const Weak<Button>*> buttons) {
    for (const Weak<Button>* b : buttons)
        if (Button* button = b->get(); button && button->isActiveAndEnabled()) {
            button->click();
            // Ends the search, since a click may change which buttons show; going on could let one
            // press start play and also hit the gas.
            return true;
        }
    return false;
}

/// When the first of `keys` pressed this frame went down (s, real-time clock); none if none was.
std::optional<double> pressedAt(std::initializer_list<Key> keys) {
    std::optional<double> first;
    for (Key k : keys)
        if (Input::keyPressed(k)) first = std::min(first.value_or(Input::keyPressTime(k)), Input::keyPressTime(k));
    return first;
}

/// Clicks the first of `buttons` on the screen as of the moment the key went down.
void clickShownAt(const std::optional<double>& at, std::initializer_list<const Weak<Button>*> buttons) {
    if (!at) return;
    const Input::Handling handling(*at);
    clickShown(buttons);
}

} // namespace

void PlayKeys::update() {
    clickShownAt(pressedAt({Key::Space, Key::Return, Key::GamepadA}), {&resume, &tapToPlay, &gas});
    clickShownAt(pressedAt({Key::Escape, Key::GamepadStart, Key::GamepadB}), {&resume, &pause});
}

void PlayKeys::describe(TypeInfo<PlayKeys>& t) {
    t.field("tapToPlay", &PlayKeys::tapToPlay);
    t.field("gas", &PlayKeys::gas);
    t.field("pause", &PlayKeys::pause);
    t.field("resume", &PlayKeys::resume);
}

} // namespace nj
