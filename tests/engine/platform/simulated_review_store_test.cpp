/*
 * Walks the simulated review store through its two steps: a request that yields a ticket after
 * some pumps, then a launch that spends the ticket and shows a card. Both steps return a handle to
 * poll with done() and errorCode(). Pumping finishes a request, but a launch with a valid ticket
 * ends only in rate() or dismiss().
 */
#include "engine/platform/SimulatedReviewStore.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

void pumpFrames(SimulatedReviewStore& store, int frames) {
    for (int i = 0; i < frames; ++i) store.pump();
}

TEST(SimulatedReviewStore, RequestGivesATicketLaterAndLaunchShowsTheCardUntilTheChoice) {
    // The second setting is the number of pumps a request takes: not done after two, done after
    // the third.
    SimulatedReviewStore store({ReviewError::None, 3});
    ReviewHandle request = store.requestReviewFlow();
    pumpFrames(store, 2);
    EXPECT_FALSE(request->done());
    pumpFrames(store, 1);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->errorCode(), ReviewError::None);
    EXPECT_GT(request->ticket().id, 0);

    ReviewHandle launch = store.launchReviewFlow(request->ticket());
    ASSERT_TRUE(store.card());
    pumpFrames(store, 100);
    EXPECT_FALSE(launch->done()); // the card waits for the player
    store.rate(4);
    EXPECT_TRUE(launch->done());
    EXPECT_FALSE(store.card());
    EXPECT_EQ(store.lastRating(), 4);

    // A ticket is good for one launch only.
    ReviewHandle again = store.launchReviewFlow(request->ticket());
    // A refused launch is done on return, with no pump needed, and puts up no card.
    EXPECT_TRUE(again->done());
    EXPECT_EQ(again->errorCode(), ReviewError::InvalidTicket);
    EXPECT_FALSE(store.card());
}

TEST(SimulatedReviewStore, WithoutAStoreRequestsFailAndNothingShows) {
    SimulatedReviewStore store({ReviewError::NoStore, 1});
    ReviewHandle request = store.requestReviewFlow();
    pumpFrames(store, 1);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->errorCode(), ReviewError::NoStore);
    // The failed request gave no usable ticket, so a default one stands in here and must be
    // refused as well.
    EXPECT_EQ(store.launchReviewFlow(ReviewTicket{})->errorCode(), ReviewError::InvalidTicket);
    EXPECT_FALSE(store.card());
}

TEST(SimulatedReviewStore, DismissEndsTheLaunchToo) {
    SimulatedReviewStore store({ReviewError::None, 1});
    ReviewHandle request = store.requestReviewFlow();
    pumpFrames(store, 1);
    ReviewHandle launch = store.launchReviewFlow(request->ticket());
    store.dismiss();
    EXPECT_TRUE(launch->done());
    // Dismissing records no rating, so the value stays at 0.
    EXPECT_EQ(store.lastRating(), 0);
}

} // namespace
} // namespace nj
