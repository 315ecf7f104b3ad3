/*
 * Requests wait in requests_ until pump() reaches their frame, then end with the set error or a
 * new ticket. A launch spends its ticket and stays open in launch_ until rate() or dismiss()
 * closes the card, or a newer launch replaces it.
 */
#include "engine/platform/SimulatedReviewStore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nj {

ReviewHandle SimulatedReviewStore::requestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    requests_.push_back(PendingRequest{frame_ + std::max(1, settings_.deliveryFrames), op});
    return op;
}

ReviewHandle SimulatedReviewStore::launchReviewFlow(const ReviewTicket& ticket) {
    auto op = std::make_shared<ReviewOperation>();
    // erase() both checks and spends the ticket, so a second launch with the same id is refused. A
    // default ticket's id 0 fails too, as ids start at 1.
    if (!issued_.erase(ticket.id)) {
        op->finish(ReviewError::InvalidTicket);
        return op;
    }
    // One card at a time: a newer launch takes the place of the one on show.
    if (launch_) launch_->finish(ReviewError::None);
    card_ = ReviewCard{ticket.id};
    launch_ = op;
    Log::info("review: rating card shown");
    return op;
}

void SimulatedReviewStore::pump() {
    ++frame_;
    std::erase_if(requests_, [&](const PendingRequest& r) {
        if (r.dueFrame > frame_) return false;
        // Read when the answer falls due, so a change through settings() also affects requests
        // already waiting.
        if (settings_.requestError != ReviewError::None) {
            r.op->finish(settings_.requestError);
        } else {
            const int id = nextTicket_++;
            issued_.insert(id);
            r.op->finish(ReviewError::None, ReviewTicket{id});
        }
        return true;
    });
}

void SimulatedReviewStore::rate(int stars) {
    if (!card_) return;
    lastRating_ = std::clamp(stars, 1, 5);
    Log::info("review: rated ", lastRating_, " of 5");
    closeCard();
}

void SimulatedReviewStore::dismiss() {
    if (!card_) return;
    Log::info("review: not now");
    closeCard();
}

void SimulatedReviewStore::closeCard() {
    card_.reset();
    if (launch_) launch_->finish(ReviewError::None);
    launch_.reset();
}

} // namespace nj
