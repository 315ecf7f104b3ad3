/*
 * Flies a reward coin to the bar found at start and destroys it after a fixed life.
 */
#include "game/play/CoinCollector.h"

#include "engine/core/Scene.h"
#include "game/menus/MainMenu.h"
#include "game/play/CoinFlight.h"

namespace nj {
namespace {

constexpr float lifeSeconds = 1;

} // namespace

void CoinCollector::start() {
    MainMenu* menu = MainMenu::instance.get();
    SceneObject* panel = menu ? menu->dailyRewardPanel.get() : nullptr;
    SceneObject* effect = panel ? panel->child(1) : nullptr;
    if (effect) coinsBar = effect->findChild("CashBar");
}

void CoinCollector::update() {
    // control() is empty until the first update, so one timer is started however many frames
    // follow; it runs even when no target was found.
    if (!routine.control()) routine = startRoutine(DestroyCoin());
    if (SceneObject* target = coinsBar.get()) flyCoinTowards(object(), *target);
}

Routine CoinCollector::DestroyCoin() {
    co_await waitSeconds(lifeSeconds);
    if (scene()) scene()->destroy(object());
}

void CoinCollector::describe(TypeInfo<CoinCollector>& t) { t.action("DestroyCoin", &CoinCollector::DestroyCoin); }

} // namespace nj
