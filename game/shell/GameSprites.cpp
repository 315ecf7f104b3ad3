/*
 * Draws the icons, level tiles and theme emblems from distance shapes and registers their painters
 * by name. Each painter creates a SpritePainter, fills its layers from back to front and returns
 * the image, so the order of the fills decides what covers what. A shape takes a point q, with y
 * growing downwards and the drawing spanning about -1 to 1, and returns a distance that is
 * negative inside. Subtracting a constant from a shape therefore fattens it, and taking abs()
 * first turns its outline into a band.
 */
#include "game/shell/GameSprites.h"

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpritePainter.h"

#include <cmath>

namespace nj::game {
namespace {

using namespace sdf;
// Pixels per side. The shapes are laid out in units of q, so another size changes the resolution
// and not the layout.
constexpr int iconSize = 128;
const Color white{1, 1, 1, 1};

// Takes 0xRRGGBB and scales each byte to 0..1: 0xE8A317 gives a red of 232/255, about 0.91. Alpha
// is the separate argument, not a fourth byte.
Color hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

// The painters read like drawings, one layer a line; the formatter would break every call
// that takes two lambdas over several lines.
// clang-format off
RgbaImage coin() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return circle(q, {0, 0.04f}, 0.94f); }, hex(0xB86E0A)); // rim, thicker below
    p.fill([](Vec2 q) { return circle(q, {0, 0}, 0.94f); }, hex(0xE8A317));
    // The blend reaches its end colours at y = -0.71 and 0.71, just inside the face's radius of
    // 0.74.
    p.fill([](Vec2 q) { return circle(q, {0, 0}, 0.74f); },
           [](Vec2 q) { return glm::mix(hex(0xFFE27A), hex(0xF7B52C), std::clamp(q.y * 0.7f + 0.5f, 0.0f, 1.0f)); });
    // The dark star is larger and sits 0.06 lower than the pale one painted over it, so it shows
    // as a shaded edge, widest below.
    p.fill([](Vec2 q) { return star(q, {0, 0.04f}, 0.5f, 0.22f, 5); }, hex(0xC98512));
    p.fill([](Vec2 q) { return star(q, {0, -0.02f}, 0.46f, 0.2f, 5); }, hex(0xFFF1B0));
    // A glint at the top left reads as a shiny metal face.
    p.fill([](Vec2 q) { return intersect(circle(q, {-0.36f, -0.42f}, 0.16f), circle(q, {0, 0}, 0.74f)); },
           Color(1, 1, 1, 0.7f));
    return p.image();
}

RgbaImage gear() {
    SpritePainter p(iconSize);
    p.fill(
        [](Vec2 q) {
            const float a = std::atan2(q.y, q.x);
            // cos(a * 8) peaks eight times a turn, one tooth each. The gain of 2.2 and the clamp
            // flatten the wave: it is 1 wherever the cosine is above about 0.18 and 0 below about
            // -0.27, which gives flat tips and short flanks.
            const float tooth = std::clamp(std::cos(a * 8) * 2.2f + 0.6f, 0.0f, 1.0f);
            // The outline runs between radius 0.62 in the gaps and 0.9 at the tips, and the 0.3
            // circle is cut out as the hub's hole.
            return subtract(glm::length(q) - (0.62f + 0.28f * tooth), circle(q, {0, 0}, 0.3f));
        },
        white);
    return p.image();
}

RgbaImage play() {
    SpritePainter p(iconSize);
    // Taking 0.1 off the distance moves the edges outwards and softens the corners, so the shape
    // is larger than its three points suggest.
    p.fill([](Vec2 q) { return polygon(q, {{-0.42f, -0.62f}, {0.7f, 0}, {-0.42f, 0.62f}}) - 0.1f; }, white);
    return p.image();
}

RgbaImage lock() {
    SpritePainter p(iconSize);
    p.fill(
        [](Vec2 q) {
            // A band 0.11 to each side of the 0.4 circle: radius 0.29 to 0.51.
            const float ring = std::abs(circle(q, {0, -0.28f}, 0.4f)) - 0.11f;
            // Keeps only the part above y = -0.2, which leaves an arch.
            const float shackle = intersect(ring, q.y - -0.2f);
            return unite(shackle, box(q, {0, 0.36f}, {0.66f, 0.5f}, 0.16f));
        },
        white);
    // The keyhole is translucent black over the white body, a darker mark and not a hole in the
    // image.
    p.fill([](Vec2 q) { return unite(circle(q, {0, 0.28f}, 0.13f), box(q, {0, 0.46f}, {0.05f, 0.16f}, 0.04f)); },
           hex(0x000000, 0.45f));
    return p.image();
}

RgbaImage close() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return unite(capsule(q, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f),
                                     capsule(q, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f)); },
           white);
    return p.image();
}

RgbaImage plus() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return unite(capsule(q, {-0.62f, 0}, {0.62f, 0}, 0.16f), capsule(q, {0, -0.62f}, {0, 0.62f}, 0.16f)); },
           white);
    return p.image();
}

RgbaImage check() {
    SpritePainter p(iconSize);
    // Both strokes share the point (-0.18, 0.45), so their round ends merge into one corner; move
    // it in both or the tick breaks.
    p.fill([](Vec2 q) { return unite(capsule(q, {-0.6f, 0.02f}, {-0.18f, 0.45f}, 0.14f),
                                     capsule(q, {-0.18f, 0.45f}, {0.62f, -0.45f}, 0.14f)); },
           white);
    return p.image();
}

RgbaImage music() {
    SpritePainter p(iconSize);
    p.fill(
        [](Vec2 q) {
            const float heads = unite(circle(q, {-0.42f, 0.52f}, 0.24f), circle(q, {0.42f, 0.36f}, 0.24f));
            // Each stem stands just inside the right edge of its head: -0.42 + 0.24 = -0.18 for
            // the first, with the stem at -0.2.
            const float stems = unite(capsule(q, {-0.2f, 0.52f}, {-0.2f, -0.55f}, 0.08f),
                                      capsule(q, {0.64f, 0.36f}, {0.64f, -0.72f}, 0.08f));
            const float beam = polygon(q, {{-0.28f, -0.5f}, {0.72f, -0.78f}, {0.72f, -0.52f}, {-0.28f, -0.24f}});
            return unite(unite(heads, stems), beam);
        },
        white);
    return p.image();
}

RgbaImage speaker() {
    SpritePainter p(iconSize);
    p.fill(
        [](Vec2 q) {
            const float cone = polygon(q, {{-0.75f, -0.25f}, {-0.4f, -0.25f}, {0.05f, -0.65f}, {0.05f, 0.65f},
                                           {-0.4f, 0.25f}, {-0.75f, 0.25f}}) - 0.05f;
            // A band around a circle, cut to the part right of x = 0.22, leaves an arc facing away
            // from the cone.
            const float wave1 = intersect(std::abs(circle(q, {0, 0}, 0.42f)) - 0.07f, 0.22f - q.x);
            const float wave2 = intersect(std::abs(circle(q, {0, 0}, 0.72f)) - 0.07f, 0.34f - q.x);
            // The height limit shortens the outer arc, which would otherwise reach about 0.71 at
            // its cut, to 0.62. The inner arc already lies within its 0.5.
            return unite(cone, unite(intersect(wave1, std::abs(q.y) - 0.5f), intersect(wave2, std::abs(q.y) - 0.62f)));
        },
        white);
    return p.image();
}

RgbaImage vibrate() {
    SpritePainter p(iconSize);
    p.fill(
        [](Vec2 q) {
            // The screen opening sits 0.04 above the centre, so the frame is 0.22 thick at the
            // bottom and 0.14 at the top.
            const float phone = subtract(box(q, {0, 0}, {0.32f, 0.6f}, 0.12f), box(q, {0, -0.04f}, {0.2f, 0.42f}, 0.04f));
            // A distance far larger than any in the drawing stands for an empty shape, so the
            // first unite simply yields the capsule.
            float waves = 1e3f;
            for (float side : {-1.0f, 1.0f}) {
                waves = unite(waves, capsule(q, {side * 0.55f, -0.32f}, {side * 0.55f, 0.32f}, 0.065f));
                waves = unite(waves, capsule(q, {side * 0.78f, -0.18f}, {side * 0.78f, 0.18f}, 0.065f));
            }
            return unite(phone, waves);
        },
        white);
    return p.image();
}

RgbaImage gift() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return box(q, {0, 0.3f}, {0.66f, 0.52f}, 0.08f); }, hex(0xE8453C));
    // The lid spans y from -0.44 to -0.12 and is painted after the box, whose top edge at -0.22 it
    // hides.
    p.fill([](Vec2 q) { return box(q, {0, -0.28f}, {0.8f, 0.16f}, 0.08f); }, hex(0xFF6B5E));
    p.fill([](Vec2 q) { return unite(box(q, {0, 0.12f}, {0.13f, 0.7f}, 0.02f), box(q, {0, 0.3f}, {0.66f, 0.0f}, 0.0f)); },
           hex(0xFFD23F));
    p.fill([](Vec2 q) { return unite(capsule(q, {0, -0.45f}, {-0.38f, -0.8f}, 0.11f), capsule(q, {0, -0.45f}, {0.38f, -0.8f}, 0.11f)); },
           hex(0xFFD23F));
    return p.image();
}

RgbaImage video() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return unite(box(q, {-0.18f, 0}, {0.56f, 0.44f}, 0.14f),
                                     polygon(q, {{0.34f, -0.1f}, {0.85f, -0.42f}, {0.85f, 0.42f}, {0.34f, 0.1f}}) - 0.04f); },
           white);
    // Like the lock's keyhole, this darkens the white body instead of cutting through it.
    p.fill([](Vec2 q) { return polygon(q, {{-0.34f, -0.22f}, {0.06f, 0}, {-0.34f, 0.22f}}); }, hex(0x000000, 0.4f));
    return p.image();
}

// A painter named star would clash with the shape of that name which it calls.
RgbaImage starIcon() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) { return star(q, {0, 0.06f}, 0.92f, 0.4f, 5) - 0.04f; }, white);
    return p.image();
}

RgbaImage home() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) {
        const float roof = polygon(q, {{0, -0.78f}, {0.82f, -0.02f}, {-0.82f, -0.02f}}) - 0.04f;
        const float body = box(q, {0, 0.34f}, {0.56f, 0.42f}, 0.06f);
        // The doorway reaches down to y = 0.8, past the body's lower edge at 0.76, so it is open
        // at the bottom.
        return subtract(unite(roof, body), box(q, {0, 0.5f}, {0.16f, 0.3f}, 0.04f));
    }, white);
    return p.image();
}

RgbaImage truck() {
    SpritePainter p(iconSize);
    p.fill([](Vec2 q) {
        const float bed = box(q, {-0.22f, 0.02f}, {0.62f, 0.2f}, 0.08f);
        const float cab = polygon(q, {{0.2f, -0.42f}, {0.52f, -0.42f}, {0.82f, -0.05f}, {0.82f, 0.22f}, {0.2f, 0.22f}}) - 0.04f;
        // The arches are cut before the wheels are added. With the same centres and radii of 0.3
        // and 0.22, a gap of 0.08 stays around each wheel; adding the wheels first would cut them
        // away too.
        const float body = subtract(unite(bed, cab), unite(circle(q, {-0.45f, 0.32f}, 0.3f), circle(q, {0.5f, 0.32f}, 0.3f)));
        return unite(body, unite(circle(q, {-0.45f, 0.32f}, 0.22f), circle(q, {0.5f, 0.32f}, 0.22f)));
    }, white);
    return p.image();
}

RgbaImage back() {
    SpritePainter p(iconSize);
    // All three strokes start at (-0.5, 0), the arrow's tip.
    p.fill([](Vec2 q) { return unite(capsule(q, {-0.5f, 0}, {0.6f, 0}, 0.13f),
                                     unite(capsule(q, {-0.5f, 0}, {-0.05f, -0.48f}, 0.13f),
                                           capsule(q, {-0.5f, 0}, {-0.05f, 0.48f}, 0.13f))); },
           white);
    return p.image();
}

RgbaImage glow() {
    SpritePainter p(iconSize);
    // Alpha is the square of the distance left to the rim: 1 at the centre, 0.25 halfway out and 0
    // at the edge, so no outline shows.
    p.fill([](Vec2 q) { return glm::length(q) - 1; },
           [](Vec2 q) { const float t = std::clamp(1 - glm::length(q), 0.0f, 1.0f); return Color(1, 1, 1, t * t); });
    return p.image();
}

RgbaImage rays() {
    SpritePainter p(256);
    p.fill(
        [](Vec2 q) {
            // Twelve wedges: the angular distance to the nearest wedge centre, as a length.
            const float a = std::atan2(q.y, q.x) * 12 / 6.2831853f;
            // Here a counts wedges, 12 to a turn, and a - round(a) is the offset from the nearest
            // centre. A wedge is lit within 0.22 of it, about 13 of its 30 degrees. The factor
            // 0.52 is roughly 2 pi / 12 and, times the radius, turns the offset into arc length.
            // At the seam of atan2, a is -6 or 6, both wedge centres, so no break shows there.
            const float wedge = (std::abs(a - std::round(a)) - 0.22f) * glm::length(q) * 0.52f;
            return intersect(wedge, glm::length(q) - 1);
        },
        [](Vec2 q) { const float t = std::clamp(1 - glm::length(q), 0.0f, 1.0f); return Color(1, 1, 1, t); });
    return p.image();
}

// Level buttons: a raised tile, its face lit from above over a darker lip. The open one is the
// game's gold; the closed one is slate with a lock, and carries no number.
float tileFace(Vec2 q) { return box(q, {0, -0.04f}, {0.92f, 0.88f}, 0.28f); }
// The lip ends at y = 0.94 and the face at 0.84, so 0.1 of the lip shows below the face; at the
// top the face reaches higher and hides it.
float tileLip(Vec2 q) { return box(q, {0, 0.04f}, {0.92f, 0.9f}, 0.28f); }

RgbaImage levelOpen() {
    SpritePainter p(192);
    p.fill(tileLip, hex(0xB5520C));
    p.fill(tileFace, [](Vec2 q) { return glm::mix(hex(0xFFD04A), hex(0xF3901E), std::clamp(q.y * 0.55f + 0.5f, 0.0f, 1.0f)); });
    // Intersecting with the face keeps the shine from spilling over the tile's outline.
    p.fill([](Vec2 q) { return intersect(box(q, {0, -0.5f}, {0.74f, 0.28f}, 0.22f), tileFace(q)); }, Color(1, 1, 1, 0.22f));
    return p.image();
}

// The open tile lit up, for the level that flashes: a paler, brighter face and a stronger shine.
RgbaImage levelLit() {
    SpritePainter p(192);
    p.fill(tileLip, hex(0xE07A1C));
    p.fill(tileFace, [](Vec2 q) { return glm::mix(hex(0xFFF7D1), hex(0xFFC53D), std::clamp(q.y * 0.55f + 0.5f, 0.0f, 1.0f)); });
    p.fill([](Vec2 q) { return intersect(box(q, {0, -0.5f}, {0.74f, 0.28f}, 0.22f), tileFace(q)); }, Color(1, 1, 1, 0.45f));
    return p.image();
}

RgbaImage levelClosed() {
    SpritePainter p(192);
    p.fill(tileLip, hex(0x141C38));
    p.fill(tileFace, [](Vec2 q) { return glm::mix(hex(0x3B4C7E), hex(0x2A375F), std::clamp(q.y * 0.55f + 0.5f, 0.0f, 1.0f)); });
    p.fill([](Vec2 q) {
        const Vec2 l = (q - Vec2(0, -0.02f)) / 0.42f; // the lock icon at 0.42 of the tile
        const float ring = std::abs(circle(l, {0, -0.28f}, 0.4f)) - 0.11f;
        // Dividing q by 0.42 also stretched the distances about 2.4 times; multiplying by 0.42
        // brings them back to tile units, so the edge is measured like that of the other layers.
        // The outline repeats the one in lock(), so a change there has to be made here as well.
        return unite(intersect(ring, l.y - -0.2f), box(l, {0, 0.36f}, {0.66f, 0.5f}, 0.16f)) * 0.42f;
    }, hex(0x8E9CCB));
    return p.image();
}

// Theme emblems for the level selection's cards, in full colour over the card's sky.
RgbaImage themeStadium() {
    SpritePainter p(256);
    p.fill([](Vec2 q) { return capsule(q, {-0.52f, -0.78f}, {-0.52f, 0.86f}, 0.06f); }, hex(0xE9EEF8));
    p.fill([](Vec2 q) { return circle(q, {-0.52f, -0.8f}, 0.1f); }, hex(0xFFCC33));
    // A waving checkered flag: the cloth bends with a sine, its squares follow the bend.
    const auto cloth = [](Vec2 q) {
        // The sine is zero at x = -0.46, close to the pole, so the cloth hardly moves where it is
        // attached.
        const float wave = 0.08f * std::sin((q.x + 0.46f) * 4.2f);
        return box({q.x, q.y - wave}, {0.16f, -0.36f}, {0.66f, 0.4f}, 0.04f);
    };
    p.fill(cloth, [](Vec2 q) {
        const float wave = 0.08f * std::sin((q.x + 0.46f) * 4.2f);
        // Squares are 1/3.75, about 0.27, wide and counted from the cloth's top left corner, which
        // gives five columns and three rows. The wave here must match the one in cloth, or the
        // squares would not follow the bend.
        const int cx = static_cast<int>(std::floor((q.x + 0.5f) * 3.75f));
        const int cy = static_cast<int>(std::floor((q.y - wave + 0.76f) * 3.75f));
        return (cx + cy) % 2 ? hex(0x1B2447) : hex(0xFFFFFF);
    });
    return p.image();
}

RgbaImage themeForest() {
    SpritePainter p(256);
    // clang-format off
    struct Pine { float x, base, height; unsigned colour; };
    // clang-format on
    const Pine pines[] = {{-0.5f, 0.8f, 1.2f, 0x2E7D4F}, {0.52f, 0.8f, 1.3f, 0x2E7D4F}, {0.0f, 0.86f, 1.62f, 0x1F6B3F}};
    // The array's order is the painting order: the darker, taller middle pine comes last and
    // stands in front of the other two.
    for (const Pine& t : pines) {
        p.fill([t](Vec2 q) { return box(q, {t.x, t.base - 0.08f}, {0.07f, 0.14f}, 0.02f); }, hex(0x6B4A2E));
        p.fill(
            [t](Vec2 q) {
                float d = 1e3f;
                for (int tier = 0; tier < 3; ++tier) {
                    // Each tier is 0.42 of the height tall but starts only 0.29 above the one
                    // below, so neighbours overlap by 0.13 and no gap opens. The third ends at
                    // 0.42 + 0.58 = 1.0 height: for the middle pine at 0.86 - 0.16 - 1.62 = -0.92,
                    // just inside the image.
                    const float top = t.base - 0.16f - t.height * (0.42f + 0.29f * tier);
                    const float bottom = t.base - 0.16f - t.height * 0.29f * tier;
                    const float half = t.height * (0.36f - 0.08f * tier);
                    d = unite(d, polygon(q, {{t.x, top}, {t.x + half, bottom}, {t.x - half, bottom}}) - 0.03f);
                }
                return d;
            },
            hex(t.colour));
    }
    return p.image();
}

RgbaImage themeCanyon() {
    SpritePainter p(256);
    // Painted first, so the rock shapes cover the parts of the disc they overlap.
    p.fill([](Vec2 q) { return circle(q, {0.18f, -0.12f}, 0.5f); }, hex(0xFFE07A));
    p.fill(
        [](Vec2 q) {
            return polygon(
                q, {{-0.96f, 0.9f}, {-0.96f, -0.1f}, {-0.82f, -0.22f}, {-0.3f, -0.22f}, {-0.18f, 0.1f}, {0.1f, 0.9f}});
        },
        hex(0xC4532D));
    p.fill(
        [](Vec2 q) {
            return polygon(q,
                           {{0.0f, 0.9f}, {0.3f, 0.16f}, {0.42f, 0.06f}, {0.86f, 0.06f}, {0.96f, 0.2f}, {0.96f, 0.9f}});
        },
        hex(0xA8401F));
    // The ground strip, from y = 0.76 to 0.92, goes on last and hides the rocks' lower edges at
    // 0.9.
    p.fill([](Vec2 q) { return box(q, {0, 0.84f}, {0.98f, 0.08f}, 0.04f); }, hex(0x7A2E18));
    return p.image();
}
// clang-format on

} // namespace

void registerSprites() {
    struct Entry {
        const char* name;
        RgbaImage (*make)();
    };
    const Entry sprites[] = {
        {"coin", coin},
        {"gear", gear},
        {"play", play},
        {"lock", lock},
        {"close", close},
        {"check", check},
        {"plus", plus},
        {"music", music},
        {"speaker", speaker},
        {"vibrate", vibrate},
        {"gift", gift},
        {"video", video},
        {"star", starIcon},
        {"home", home},
        {"truck", truck},
        {"back", back},
        {"glow", glow},
        {"rays", rays},
        {"level-open", levelOpen},
        {"level-lit", levelLit},
        {"level-closed", levelClosed},
        {"theme-stadium", themeStadium},
        {"theme-forest", themeForest},
        {"theme-canyon", themeCanyon},
    };
    // Passes the painter itself, not an image; this function draws nothing.
    for (const Entry& e : sprites) SpriteLibrary::add(e.name, e.make);
}

} // namespace nj::game
