/*
 * Turns a graphics level into a scale and effects; Auto and High both break out to the full-scale
 * return.
 */
#include "engine/render/RenderQuality.h"

namespace nj {

RenderQuality fixedQuality(GraphicsQuality level) {
    switch (level) {
    case GraphicsQuality::Medium: return {0.75f, Effects::Full};
    case GraphicsQuality::Low: return {0.5f, Effects::Least};
    case GraphicsQuality::Auto:
    case GraphicsQuality::High: break;
    }
    return {1.0f, Effects::Full};
}

} // namespace nj
