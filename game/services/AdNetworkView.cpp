/*
 * Polls the simulated network each frame and copies its banner and card state to the UI, keeping
 * no advert state of its own. A press on the close button only goes to the network; the view
 * follows on a later update.
 */
#include "game/services/AdNetworkView.h"

#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"

#include <cmath>

namespace nj {

namespace {

// Touches the object only when its state differs, as update calls this every frame.
void show(const Weak<SceneObject>& o, bool on) {
    if (SceneObject* p = o.get(); p && p->activeSelf() != on) p->setActive(on);
}

} // namespace

// The cast gives null for another advert service or for none, which update treats as nothing to
// show.
SimulatedAdNetwork* AdNetworkView::network() { return dynamic_cast<SimulatedAdNetwork*>(platform().ads); }

void AdNetworkView::update() {
    SimulatedAdNetwork* ads = network();
    const std::optional<int> banner = ads ? ads->bannerAlignment() : std::nullopt;
    show(bannerTop, banner == BannerAlignment::Top);
    show(bannerBottom, banner == BannerAlignment::Bottom);

    const std::optional<AdCard> shown = ads ? ads->card() : std::nullopt;
    show(card, shown.has_value());
    show(closeButton, shown && shown->closable);
    if (!shown) return;
    const bool video = shown->kind == AdKind::RewardedVideo;
    if (Text* t = cardTitle.get()) t->text = video ? "Rewarded video" : "Advert";
    if (Text* t = cardCountdown.get()) {
        // Rounded up, so 4.2 s left reads 5, and 0 is not shown while time remains.
        const int seconds = static_cast<int>(std::ceil(shown->secondsLeft));
        if (!shown->closable)
            t->text = (video ? "Reward in " : "Close in ") + std::to_string(seconds);
        else
            t->text = video ? "Reward earned" : "";
    }
}

void AdNetworkView::closeAdvert() {
    if (SimulatedAdNetwork* ads = network()) ads->pressClose();
}

} // namespace nj
