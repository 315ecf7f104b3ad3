/*
 * Runs the review as a routine in two steps, a request that yields a ticket and a launch that
 * takes it, checking each once a frame.
 */
#include "game/services/InAppReviewScript.h"

#include "engine/platform/Platform.h"

namespace nj {

Instance<InAppReviewScript> InAppReviewScript::instance;

void InAppReviewScript::requestIfDue() {
    if (!reviewDue) return;
    // Cleared before the outcome is known, so a failed request leaves nothing due.
    reviewDue = false;
    startRoutine(requestReview());
}

Routine InAppReviewScript::requestReview() {
    _reviewManager = platform().review;
    if (!_reviewManager) co_return;
    const ReviewHandle request = _reviewManager->requestReviewFlow();
    while (!request->done()) co_await nextFrame();
    if (request->errorCode() != ReviewError::None) co_return;

    _playReviewInfo = request->ticket();
    const ReviewHandle launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
    while (!launch->done()) co_await nextFrame();
    _playReviewInfo.reset();
}

} // namespace nj
