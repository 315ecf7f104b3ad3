// GraphicsQualityButton: the settings panel's graphics control. A press moves the stored
// "graphicsQuality" on to the next level (AUTO, HIGH, MEDIUM, LOW, then AUTO again) and its label
// shows the level; the renderer reads the stored level every frame, so the next frame is
// drawn with it (`--quality` on the command line still wins for that run).
//
//   onEnable()  each time the panel opens: the label shows the stored level; a stored value
//               that is not a level shows AUTO, which is what the renderer then draws with.
//   stepQuality()      action, bound to the button's onClick: the next level, stored and shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GraphicsQuality.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/ui/Text.h"

namespace nj {

class GraphicsQualityButton : public Component {
public:
    Weak<Text> label; ///< shows the level in capitals

    void stepQuality();
    void onEnable() override;

    static void describe(TypeInfo<GraphicsQualityButton>& t);

private:
    static GraphicsQuality stored();
    void show(GraphicsQuality quality);
};

} // namespace nj
