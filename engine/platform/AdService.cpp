/*
 * Turns advert errors and event codes into text for people to read.
 */
#include "engine/platform/AdService.h"

namespace nj {

std::string AdError::text() const {
    return "code " + std::to_string(code) + ": " + (message.empty() ? std::string("no error") : message);
}

const char* adEventName(int code) {
    switch (code) {
    case AdEventCode::Error: return "AD_ERROR";
    case AdEventCode::Opened: return "AD_OPENED";
    case AdEventCode::Closed: return "AD_CLOSED";
    case AdEventCode::RewardEarned: return "AD_REWARD_EARNED";
    }
    // Codes are plain integers, so values outside the four cases need a name too.
    return "AD_UNKNOWN";
}

} // namespace nj
