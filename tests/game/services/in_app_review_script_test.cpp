/*
 * Drives the review coroutine through a scripted review service: a test starts requestReview(),
 * finishes its request and launch by hand, and steps the scene so the coroutine can go on. The
 * ticket of a successful request stays in _playReviewInfo until the launch ends, even when the
 * launch reports an error. In these tests each finish() is followed by a step() before the outcome
 * is checked.
 */
#include "game/services/InAppReviewScript.h"

#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

class InAppReviewScriptTest : public test::SceneFixture {
protected:
    InAppReviewScriptTest() : review(scene().createObject("Review").addComponent<InAppReviewScript>()) { step(); }
    // Declared before review, so the scripted platform exists by the time the component is
    // created.
    ScriptedPlatform services;
    InAppReviewScript& review;
};

TEST_F(InAppReviewScriptTest, RequestThenLaunchWithTheTicket) {
    EXPECT_EQ(InAppReviewScript::instance.get(), &review);
    RoutineHandle running = review.startRoutine(review.requestReview());
    ASSERT_EQ(services.review.requests().size(), 1u);
    step(3);
    EXPECT_TRUE(services.review.launches().empty()); // waits for the request
    services.review.requests()[0]->finish(ReviewError::None, ReviewTicket{42});
    step();
    ASSERT_EQ(services.review.launches().size(), 1u);
    EXPECT_EQ(services.review.launchedTickets()[0].id, 42);
    EXPECT_EQ(review._playReviewInfo->id, 42);
    services.review.launches()[0]->finish(ReviewError::InvalidTicket); // the outcome is not examined
    step();
    EXPECT_FALSE(running.running());
    EXPECT_FALSE(review._playReviewInfo);
}

TEST_F(InAppReviewScriptTest, ARequestErrorEndsSilentlyAndEachWinAsksAgain) {
    review.startRoutine(review.requestReview());
    // The first routine does not hold back the second: both requests are open before either is
    // answered.
    review.startRoutine(review.requestReview());
    ASSERT_EQ(services.review.requests().size(), 2u);
    services.review.requests()[0]->finish(ReviewError::NoStore);
    services.review.requests()[1]->finish(ReviewError::NoStore);
    step(2);
    EXPECT_TRUE(services.review.launches().empty());
    EXPECT_EQ(RoutineScheduler::get().size(), 0u);
}

TEST_F(InAppReviewScriptTest, LeavingTheSceneEndsTheWait) {
    RoutineHandle running = review.startRoutine(review.requestReview());
    scene().destroy(review.object());
    step();
    EXPECT_FALSE(running.running());
    // This answer is a success, but the routine has already ended, so no launch may follow.
    services.review.requests()[0]->finish(ReviewError::None, ReviewTicket{1});
    step();
    EXPECT_TRUE(services.review.launches().empty());
}

} // namespace
} // namespace nj
