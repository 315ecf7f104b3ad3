// InputPrompt: a Text on the same object that names the control the player uses: `touch` ("TAP")
// for a touch player, `keys` ("SPACE / A") for one on keys or a controller (Input::touchPlayer()).
// It follows the player's last press, so a phone shows TAP from the start and a keyboard press
// brings the keys back. Updated in update().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <optional>
#include <string>

namespace nj {

class InputPrompt : public Component {
public:
    std::string touch; ///< shown to a touch player
    std::string keys;  ///< shown to a player on keys or a controller

    void update() override;

    static void describe(TypeInfo<InputPrompt>& t);

private:
    std::optional<bool> shownTouch_;
};

} // namespace nj
