// The machine's own local date and time.
#pragma once

#include "engine/platform/Clock.h"

namespace nj {

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

} // namespace nj
