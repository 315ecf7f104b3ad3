// TimeManager: the game's local clock, one for the whole run. Every game scene carries one so
// that the daily reward always finds a clock; the first one made is kept across scene loads and
// every later one removes its own object at once. It reads the platform's clock only when asked
// (getTime) and hands the reading out as text and as a date number (ClockText.h).
//
//   awake()    the first clock becomes sharedInstance and is kept across loads; any other
//              destroys its object.
//   start()    first frame: a first reading.
//   getTime()  routine: waits one frame, then reads the clock once into _timeData, _currentDate
//              and _currentTime. Callers start it on the clock and wait for its end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace nj {

class TimeManager : public Component {
public:
    static inline Instance<TimeManager> sharedInstance; ///< the one live clock; empty before the first

    Routine getTime();
    /// The date number of the last reading (0 before the first).
    int getCurrentDateNow() const;
    /// The time of day of the last reading, "HH:mm:ss" ("" before the first).
    const std::string& getCurrentTimeNow() const { return _currentTime; }

    void awake() override;
    void start() override;

    static void describe(TypeInfo<TimeManager>& t);

private:
    std::string _timeData;    ///< the last reading, "MM-dd-yyyy/HH:mm:ss"
    std::string _currentTime; ///< its time part, "HH:mm:ss"
    std::string _currentDate; ///< its date part, "MM-dd-yyyy"
};

} // namespace nj
