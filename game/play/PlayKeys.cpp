/*
 * Maps two groups of keys onto buttons, each group with its own list in order of priority, and
 * turns a press into a click on the first listed button that is on screen.
 */
#include "game/play/PlayKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/Button.h"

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

bool anyPressed(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (Input::keyPressed(k)) return true;
    return false;
}

} // namespace

void PlayKeys::update() {
    if (anyPressed({Key::Space, Key::Return, Key::GamepadA})) clickShown({&resume, &tapToPlay, &gas});
    if (anyPressed({Key::Escape, Key::GamepadStart, Key::GamepadB})) clickShown({&resume, &pause});
}

void PlayKeys::describe(TypeInfo<PlayKeys>& t) {
    t.field("tapToPlay", &PlayKeys::tapToPlay);
    t.field("gas", &PlayKeys::gas);
    t.field("pause", &PlayKeys::pause);
    t.field("resume", &PlayKeys::resume);
}

} // namespace nj
