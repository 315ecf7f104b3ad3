/*
 * Forwards drawing calls to the current renderer's overlay once a GL context and a renderer exist;
 * otherwise they do nothing and the quad count is 0. The screen size comes from Input without that
 * check.
 */
#include "engine/render/Draw2D.h"

#include "engine/core/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Renderer.h"

namespace nj {

bool Draw2D::available() { return GlContext::current() && Renderer::current(); }
Vec2 Draw2D::screenSize() { return Input::screenSize(); }
void Draw2D::quad(const Quad2D& q) {
    if (available()) Renderer::current()->overlay().quad(q);
}
void Draw2D::pushClip(const Rect2D& r) {
    if (available()) Renderer::current()->overlay().pushClip(r);
}
void Draw2D::popClip() {
    if (available()) Renderer::current()->overlay().popClip();
}
int Draw2D::quadsThisFrame() { return available() ? Renderer::current()->overlay().quadsThisFrame() : 0; }

} // namespace nj
