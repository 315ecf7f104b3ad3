// ReviewCardView: puts the desktop's pretend store review on screen: while the store shows its
// rating card, the card object is active; its five star buttons call rate with 1..5 and its
// "Not now" button calls notNow. With any other review service installed it stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class SimulatedReviewStore;

class ReviewCardView : public Component {
public:
    Weak<SceneObject> card; ///< the rating card

    void update() override;
    void rate(int stars);
    void notNow();

    static void describe(TypeInfo<ReviewCardView>& t) {
        t.field("card", &ReviewCardView::card);
        t.action("Rate", &ReviewCardView::rate);
        t.action("NotNow", &ReviewCardView::notNow);
    }

private:
    static SimulatedReviewStore* store();
};

} // namespace nj
