/*
 * Steps the stored graphics quality through a fixed cycle and shows it on a label, with the store
 * as the only record of the level, read afresh on each enable and each press.
 */
#include "game/menus/GraphicsQualityButton.h"

#include "engine/app/QualitySetting.h"

#include "engine/prefs/Prefs.h"

#include <cctype>
#include <string>

namespace nj {

void GraphicsQualityButton::describe(TypeInfo<GraphicsQualityButton>& t) {
    t.field("label", &GraphicsQualityButton::label);
    t.action("Next", &GraphicsQualityButton::stepQuality);
}

GraphicsQuality GraphicsQualityButton::stored() {
    return parseGraphicsQuality(Prefs::getString(graphicsQualityKeyRule.key, "auto")).value_or(GraphicsQuality::Auto);
}

void GraphicsQualityButton::show(GraphicsQuality quality) {
    Text* text = label.get();
    if (!text) return;
    std::string name(graphicsQualityName(quality));
    // The cast keeps a negative char out of toupper, where it would be undefined behaviour.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    text->text = name;
}

void GraphicsQualityButton::onEnable() { show(stored()); }

void GraphicsQualityButton::stepQuality() {
    // From the richest look down to the cheapest, "auto" first as the default.
    constexpr GraphicsQuality order[] = {GraphicsQuality::Auto, GraphicsQuality::High, GraphicsQuality::Medium,
                                         GraphicsQuality::Low};
    const GraphicsQuality now = stored();
    // The search has no bound, so the order must list every level stored() can return. From Low,
    // at 3, (3 + 1) % 4 wraps to Auto.
    std::size_t at = 0;
    while (order[at] != now) ++at;
    const GraphicsQuality next = order[(at + 1) % std::size(order)];
    Prefs::setString(graphicsQualityKeyRule.key, graphicsQualityName(next));
    show(next);
}

} // namespace nj
