/*
 * Polls the garage each frame but refills the card only when the shown truck or the number of
 * loaded trucks differs from the last fill. A refill reads every loaded truck's figures from its
 * components, takes the best of each figure separately, and scales the shown truck's bars against
 * them. One truck may therefore fill the power bar while another fills the weight bar.
 */
#include "game/menus/TruckStats.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/PlayersUnlockController.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace nj {
namespace {

void fill(const Weak<RectTransform>& bar, float value, float best) {
    if (RectTransform* b = bar.get()) {
        b->anchorMin = {0, 0};
        // The right anchor is the bar's share of its parent: 300 against a best of 400 gives 0.75.
        // A best of 0 gives an empty bar instead of a division by zero.
        b->anchorMax = {best > 0 ? std::clamp(value / best, 0.0f, 1.0f) : 0.0f, 1};
        b->size = {0, 0};
    }
}

std::string capitals(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TruckFigures figuresOf(const SceneObject& truck) {
    TruckFigures f;
    // A truck without a drive keeps 0 for power and top speed, and one without a body keeps 0 for
    // weight, so the bars can still be drawn.
    if (const auto* drive = truck.getComponent<VehicleController>()) {
        f.power = drive->engine.maxTorque;
        f.topSpeed = drive->engine.topSpeed;
    }
    if (const auto* body = truck.getComponent<RigidBody>()) f.weight = body->mass();
    return f;
}

void TruckStats::update() {
    const PlayersUnlockController* garage = PlayersUnlockController::instance.get();
    const SceneObject* truck = nullptr;
    // The index is checked against the list before use. A slot whose truck is not loaded yet
    // yields null, which is handled like having no truck.
    if (garage && garage->shownTruck >= 0 && garage->shownTruck < static_cast<int>(garage->trucks.size()))
        truck = garage->trucks[static_cast<std::size_t>(garage->shownTruck)].get();
    // The bars compare with every truck loaded so far: the loader adds one at a time.
    const auto loaded = garage ? std::count_if(garage->trucks.begin(), garage->trucks.end(),
                                               [](const Weak<SceneObject>& t) { return t.get() != nullptr; })
                               : 0;
    // The count matters even while the shown truck stays the same: alone, a truck with torque 300
    // fills its bar, but once one with 400 has loaded the bar must drop to 0.75.
    if (truck == shown_ && loaded == loaded_) return;
    shown_ = truck;
    loaded_ = loaded;
    if (SceneObject* c = card.get()) c->setActive(truck != nullptr);
    // Past this point garage is not null, since truck was taken from its list.
    if (!truck) return;
    TruckFigures best;
    for (const auto& other : garage->trucks) {
        if (const SceneObject* o = other.get()) {
            const TruckFigures f = figuresOf(*o);
            best = {std::max(best.power, f.power), std::max(best.topSpeed, f.topSpeed),
                    std::max(best.weight, f.weight)};
        }
    }
    const TruckFigures shown = figuresOf(*truck);
    if (Text* name = truckName.get()) name->text = capitals(truck->name());
    fill(powerBar, shown.power, best.power);
    fill(speedBar, shown.topSpeed, best.topSpeed);
    fill(weightBar, shown.weight, best.weight);
}

void TruckStats::describe(TypeInfo<TruckStats>& t) {
    t.field("truckName", &TruckStats::truckName);
    t.field("powerBar", &TruckStats::powerBar);
    t.field("speedBar", &TruckStats::speedBar);
    t.field("weightBar", &TruckStats::weightBar);
    t.field("card", &TruckStats::card);
}

} // namespace nj
