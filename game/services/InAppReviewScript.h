// InAppReviewScript: asks the store's review service for its rating dialog. Level play starts
// requestReview() on this component (through instance) after the first level is won and does
// not wait for it. The routine waits for the request on the main loop, stops silently on a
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

    void start() override { instance = this; }
    Routine requestReview();

    static void describe(TypeInfo<InAppReviewScript>& t) {
        t.action("RequestReview", &InAppReviewScript::requestReview);
    }
};

} // namespace nj
