// AdNetworkView: puts the desktop's simulated advert network on screen. Each frame it mirrors
// the network's state onto its UI objects: the banner strip at the top or bottom, and the
// full-screen advert card with its title, countdown and close button. The close button calls
// closeAdvert. With any other advert service installed (tests, a phone) everything stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace nj {

class SimulatedAdNetwork;

class AdNetworkView : public Component {
public:
    Weak<SceneObject> bannerTop;    ///< strip along the top edge
    Weak<SceneObject> bannerBottom; ///< strip along the bottom edge
    Weak<SceneObject> card;         ///< the full-screen advert
    Weak<Text> cardTitle;           ///< "Advert" or "Rewarded video"
    Weak<Text> cardCountdown;       ///< seconds left, then what the close button does
    Weak<SceneObject> closeButton;  ///< shown once the countdown is over

    void update() override;
    void closeAdvert();

    static void describe(TypeInfo<AdNetworkView>& t) {
        t.field("bannerTop", &AdNetworkView::bannerTop);
        t.field("bannerBottom", &AdNetworkView::bannerBottom);
        t.field("card", &AdNetworkView::card);
        t.field("cardTitle", &AdNetworkView::cardTitle);
        t.field("cardCountdown", &AdNetworkView::cardCountdown);
        t.field("closeButton", &AdNetworkView::closeButton);
        t.action("CloseAdvert", &AdNetworkView::closeAdvert);
    }

private:
    static SimulatedAdNetwork* network();
};

} // namespace nj
