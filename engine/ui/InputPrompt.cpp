/*
 * Rewrites the Text beside it only when the kind of player changes.
 */
#include "engine/ui/InputPrompt.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace nj {

void InputPrompt::update() {
    const bool touchPlayer = Input::touchPlayer();
    // Empty at first, shownTouch_ equals neither value, so the first update writes the text.
    if (shownTouch_ == touchPlayer) return;
    Text* text = object().getComponent<Text>();
    // shownTouch_ stays unchanged, so the next update tries again.
    if (!text) return;
    text->text = touchPlayer ? touch : keys;
    shownTouch_ = touchPlayer;
}

void InputPrompt::describe(TypeInfo<InputPrompt>& t) {
    t.field("touch", &InputPrompt::touch);
    t.field("keys", &InputPrompt::keys);
}

} // namespace nj
