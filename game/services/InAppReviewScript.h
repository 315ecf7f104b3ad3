// InAppReviewScript: asks the store's review service for its rating dialog. The first level won
// makes a review due (class-level, so it outlives the scene loads after the win); the garage
// asks for it when it next opens for the player (requestIfDue), so the dialog never covers a
// level, its win panel or the next level's run-up. requestReview() runs on this component and
// nothing waits for it. The routine waits for the request on the main loop, stops silently on a
// request error, otherwise launches the flow with the ticket and waits for it; the launch's
// outcome is not examined. Leaving the scene ends the waiting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/ReviewService.h"

#include <optional>

namespace nj {

class InAppReviewScript : public Component {
public:
    static Instance<InAppReviewScript> instance;
    ReviewService* _reviewManager = nullptr;     ///< the service, taken afresh for each request
    std::optional<ReviewTicket> _playReviewInfo; ///< held only while the launch runs

    static inline bool reviewDue = false; ///< a review is asked for on the next garage

    void start() override { instance = this; }
    Routine requestReview();
    /// Starts requestReview() when a review is due, once.
    void requestIfDue();

    static void describe(TypeInfo<InAppReviewScript>& t) {
        t.action("RequestReview", &InAppReviewScript::requestReview);
    }
};

} // namespace nj
