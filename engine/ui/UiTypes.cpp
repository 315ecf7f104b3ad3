/*
 * Registers the UI component types in the shared TypeRegistry under the names scene files use for
 * them, so each string belongs to the scene format and must stay when its class is renamed.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputPrompt.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nj::ui {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<InputPrompt>("InputPrompt");
}

} // namespace nj::ui
