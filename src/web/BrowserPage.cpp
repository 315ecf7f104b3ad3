// What the page's script asks of the game (src/web/page.js): where a UI object is on screen, so
// a browser test touches the real control rather than a guessed spot, and that the phone is held
// upright under the page's "turn your phone" cover.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayout.h"

#include <emscripten.h>

/// The press area of the UI object at the scene path `path` as {x, y, width, height, window
/// width, window height} in window units, or null while it is not shown.
extern "C" EMSCRIPTEN_KEEPALIVE const float* nj_control_rect(const char* path) {
    static float rect[6];
    nj::Scene* scene = nj::SceneManager::activeScene();
    nj::SceneObject* object = scene && path ? scene->find(path) : nullptr;
    const nj::Vec2 screen = nj::Input::screenSize();
    const auto at = object ? nj::UiLayout::locate(*object, screen) : std::nullopt;
    if (!at) return nullptr;
    const float values[] = {at->rect.x, at->rect.y, at->rect.w, at->rect.h, screen.x, screen.y};
    std::copy(std::begin(values), std::end(values), rect);
    return rect;
}

/// The phone is held upright (1) under the page's cover, or sideways again (0): the game is away
/// from the player's eyes meanwhile, as when the phone puts it away.
extern "C" EMSCRIPTEN_KEEPALIVE void nj_page_held_upright(int upright) {
    nj::Application::setInForeground(upright == 0);
    nj::Log::info(upright ? "page: held upright, the game waits for the phone to turn sideways"
                          : "page: sideways again");
}
