// ReviewCardView: puts the desktop's pretend store review on screen: while the store shows its
// rating card, the card object is active; its five star buttons call Rate with 1..5 and its
// "Not now" button calls NotNow. With any other review service installed it stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class SimulatedReviewStore;

class ReviewCardView : public Component {
public:
    Weak<SceneObject> card; ///< the rating card

    void update() override;
    void Rate(int stars);
    void NotNow();

    static void describe(TypeInfo<ReviewCardView>& t) {
        t.field("card", &ReviewCardView::card);
        t.action("Rate", &ReviewCardView::Rate);
        t.action("NotNow", &ReviewCardView::NotNow);
    }

private:
    static SimulatedReviewStore* store();
};

} // namespace nj
