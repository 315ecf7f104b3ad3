/*
 * Shows one line at a time: say() finds the live notice through instance and starts showFor(),
 * which sets the text, shows the box and hides it after the wait.
 */
#include "game/shell/Notice.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace nj {

void Notice::say(const std::string& text) {
    Log::info("notice: ", text);
    Notice* notice = instance.get();
    if (!notice) return;
    // Left running, the earlier line's routine would end its wait first and hide the newer one.
    notice->showing_.stop();
    notice->showing_ = notice->startRoutine(notice->showFor(text));
}

void Notice::awake() {
    instance = this;
    if (SceneObject* b = box.get()) b->setActive(false);
}

Routine Notice::showFor(std::string text) {
    if (Text* t = line.get()) t->text = std::move(text);
    if (SceneObject* b = box.get()) b->setActive(true);
    co_await waitRealSeconds(seconds);
    if (SceneObject* b = box.get()) b->setActive(false);
}

void Notice::describe(TypeInfo<Notice>& t) {
    t.field("line", &Notice::line);
    t.field("box", &Notice::box);
    t.field("seconds", &Notice::seconds).above(0);
}

} // namespace nj
