// The review service for tests: records requests and launches; the test finishes each.
#pragma once

#include "engine/platform/ReviewService.h"

#include <vector>

namespace nj {

// Each operation stays unfinished until the test calls finish() on it; the handle is shared, so
// the caller polls the same object. Tickets are not checked: an unknown or repeated one is
// recorded like any other.
class ScriptedReviewService final : public ReviewService {
public:
    ReviewHandle requestReviewFlow() override {
        requests_.push_back(std::make_shared<ReviewOperation>());
        return requests_.back();
    }
    ReviewHandle launchReviewFlow(const ReviewTicket& ticket) override {
        launches_.push_back(std::make_shared<ReviewOperation>());
        // Pushed together with the operation, so launchedTickets()[i] belongs to launches()[i].
        launchedTickets_.push_back(ticket);
        return launches_.back();
    }

    const std::vector<ReviewHandle>& requests() const { return requests_; }
    const std::vector<ReviewHandle>& launches() const { return launches_; }
    const std::vector<ReviewTicket>& launchedTickets() const { return launchedTickets_; }

private:
    std::vector<ReviewHandle> requests_;
    std::vector<ReviewHandle> launches_;
    std::vector<ReviewTicket> launchedTickets_;
};

} // namespace nj
