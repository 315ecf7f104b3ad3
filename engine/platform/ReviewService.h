// The store's in-app review flow in two asynchronous steps: a request that ends with an error
// code (0: no error) and, on success, a ticket; and a launch that takes the ticket and shows the
// rating dialog. Both return an operation that a timed routine polls until done(); operations
// finish on the main loop.
#pragma once

#include <memory>

namespace nj {

struct ReviewTicket {
    int id = 0; ///< > 0 for a ticket the service issued
};

class ReviewOperation {
public:
    bool done() const { return done_; }
    int errorCode() const { return errorCode_; }
    const ReviewTicket& ticket() const { return ticket_; }

    /// Called once by the service, on the main loop.
    void finish(int errorCode, ReviewTicket ticket = {}) {
        errorCode_ = errorCode;
        ticket_ = ticket;
        done_ = true;
    }

private:
    bool done_ = false;
    int errorCode_ = 0;
    ReviewTicket ticket_;
};

using ReviewHandle = std::shared_ptr<ReviewOperation>;

namespace ReviewError {
constexpr int None = 0;
constexpr int NoStore = 1;       ///< no store on this device
constexpr int InvalidTicket = 2; ///< launch with a ticket the service did not issue, or twice
} // namespace ReviewError

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual ReviewHandle requestReviewFlow() = 0;
    virtual ReviewHandle launchReviewFlow(const ReviewTicket& ticket) = 0;
};

} // namespace nj
