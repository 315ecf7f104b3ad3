// The desktop review service: a pretend store that issues a ticket some frames after a request
// and, on launch, shows a small in-game rating card (five stars and "Not now"). The launch ends
// when the player rates or dismisses. `requestError` makes every request fail, as a device
// without a store would. The overlay that draws the card reads card() and calls rate()/dismiss().
#pragma once

#include "engine/platform/ReviewService.h"

#include <optional>
#include <set>
#include <vector>

namespace nj {

struct ReviewStoreSettings {
    int requestError = ReviewError::None; ///< error code every request ends with; 0 issues tickets
    int deliveryFrames = 10;              ///< frames from a request to its answer, >= 1
};

struct ReviewCard {
    int ticket = 0;
};

class SimulatedReviewStore final : public ReviewService {
public:
    explicit SimulatedReviewStore(ReviewStoreSettings settings = {}) : settings_(settings) {}

    ReviewHandle requestReviewFlow() override;
    ReviewHandle launchReviewFlow(const ReviewTicket& ticket) override;

    /// Main loop, once per frame.
    void pump();
    const std::optional<ReviewCard>& card() const { return card_; }
    /// The player's choice on the card: 1..5 stars.
    void rate(int stars);
    void dismiss();
    /// Stars given on the last card rated, 0 when none.
    int lastRating() const { return lastRating_; }
    ReviewStoreSettings& settings() { return settings_; }

private:
    struct PendingRequest {
        long dueFrame;
        ReviewHandle op;
    };
    void closeCard();

    ReviewStoreSettings settings_;
    long frame_ = 0;
    int nextTicket_ = 1;
    std::set<int> issued_;
    std::vector<PendingRequest> requests_;
    std::optional<ReviewCard> card_;
    ReviewHandle launch_;
    int lastRating_ = 0;
};

} // namespace nj
