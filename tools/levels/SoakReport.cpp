#include "tools/levels/SoakReport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>
#include <utility>

namespace nj {
namespace {

// A sanitizer's allocator holds freed memory back on purpose (its quarantine), so the resident
// figure grows there whatever the game does; the leak checker judges that build instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryJudged = false;
#else
constexpr bool memoryJudged = true;
#endif

/// The value of a designer field of the first component of type `typeName` in the scene
/// (inactive objects included), through the type's own description; null when there is none.
nlohmann::json designerValue(const Scene& scene, const std::string& typeName, const std::string& field) {
    for (const Component* c : scene.findComponents<Component>(true)) {
        const ComponentType* type = TypeRegistry::get().typeOf(*c);
        if (!type || type->name != typeName) continue;
        const auto f = type->fields.find(field);
        return f == type->fields.end() ? nlohmann::json() : f->second.write(*c);
    }
    return {};
}

/// "Day 3 Reward", the daily reward's line for a claim: 3.
std::optional<int> claimedDay(std::string_view line) {
    constexpr std::string_view head = "Day ", tail = " Reward";
    if (!line.starts_with(head) || !line.ends_with(tail)) return std::nullopt;
    const std::string_view number = line.substr(head.size(), line.size() - head.size() - tail.size());
    int day = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), day);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return day;
}

std::string megabytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1 << 20));
    return text;
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", seconds * 1000);
    return text;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// The processor time of the whole process (every thread) so far. Beside the wall time it tells
/// a run that slows down from a machine that is busy with other work.
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// "soak: wall time per level, median A ms over levels 1 to 100, B ms over levels 901 to 1000;
/// by 100 levels: ..." (one median per hundred: flat, or the run slows as it goes).
void logTimes(const char* kind, const std::vector<double>& seconds) {
    constexpr std::size_t window = SoakReport::timeWindow;
    const auto medianOf = [&](std::size_t from, std::size_t to) {
        return milliseconds(median({seconds.begin() + std::ptrdiff_t(from), seconds.begin() + std::ptrdiff_t(to)}));
    };
    std::string parts;
    for (std::size_t from = 0; from < seconds.size(); from += window)
        parts += (parts.empty() ? "" : " ") + medianOf(from, std::min(from + window, seconds.size()));
    const std::size_t n = std::min(window, seconds.size());
    Log::info("soak: ", kind, " time per level, median ", medianOf(0, n), " ms over levels 1 to ", n, ", ",
              medianOf(seconds.size() - n, seconds.size()), " ms over levels ", seconds.size() - n + 1, " to ",
              seconds.size(), "; by ", window, " levels: ", parts, " ms");
}

} // namespace

std::string SoakReport::Holdings::describe() const {
    return std::to_string(objects) + " objects, " + std::to_string(components) + " live components, " +
           std::to_string(routines) + " routines, " + std::to_string(audioChannels) + " audio channels";
}

SoakReport::Holdings SoakReport::holdingsNow() {
    Holdings h;
    for (const Scene* s : {SceneManager::activeScene(), &SceneManager::persistentScene()}) {
        if (!s) continue;
        h.objects += s->objectCount();
        h.components += s->liveComponentCount();
    }
    h.routines = RoutineScheduler::get().liveCount();
    h.audioChannels = AudioDevice::channelsInUse();
    return h;
}

SoakReport::SoakReport(long levels, GameBindings game)
    : levels_(levels), game_(std::move(game)), sink_(Log::addSink([this](LogLevel, std::string_view line) {
          if (auto day = claimedDay(line)) {
              std::lock_guard lock(mutex_);
              pendingClaims_.push_back(*day);
          }
      })) {}

SoakReport::~SoakReport() { Log::removeSink(sink_); }

std::vector<int> SoakReport::takeClaims() {
    std::lock_guard lock(mutex_);
    return std::exchange(pendingClaims_, {});
}

long SoakReport::markLevel() const { return std::min(memoryMark, std::max(1L, levels_ / 2)); }

void SoakReport::begin() {
    startBalance_ = Prefs::getInt(game_.balance, 0);
    lastOutcomeAt_ = Clock::now();
    lastOutcomeCpu_ = processorSeconds();
}

void SoakReport::sceneOpened(const Scene& scene) {
    sceneName_ = scene.name();
    const nlohmann::json win = designerValue(scene, game_.levelPlay, game_.winReward);
    winPays_ = win.is_number_integer() ? win.get<int>() : 0;
    dayPays_.clear();
    const nlohmann::json slots = designerValue(scene, game_.dailyReward, "rewards");
    if (slots.is_array())
        for (const nlohmann::json& slot : slots)
            dayPays_.push_back(slot.value("rewardType", 0) == 0 ? slot.value("rewardAmount", 0) : 0);
    // The reloads between levels are what a long session repeats; the first opening (from the
    // splash, or the scene the run began in) keeps the clock that later openings drop.
    if (decided_ > 0) reloads_.push_back({sceneName_, holdingsNow()});
}

void SoakReport::levelDecided(const LevelOutcome& outcome) {
    const Clock::time_point now = Clock::now();
    levelSeconds_.push_back(std::chrono::duration<double>(now - lastOutcomeAt_).count());
    lastOutcomeAt_ = now;
    const double cpu = processorSeconds();
    levelCpuSeconds_.push_back(cpu - lastOutcomeCpu_);
    lastOutcomeCpu_ = cpu;
    ++decided_;
    if (levelsOfScene_.empty() || levelsOfScene_.back().first != sceneName_) levelsOfScene_.emplace_back(sceneName_, 0);
    ++levelsOfScene_.back().second;
    if (outcome.won()) {
        ++won_;
        paid_ += winPays_;
    }
    for (int day : takeClaims()) {
        const int coins = day >= 1 && day <= int(dayPays_.size()) ? dayPays_[std::size_t(day - 1)] : 0;
        paid_ += coins;
        paidDaily_ += coins;
        claimedDays_.push_back(day);
    }
    if (decided_ == markLevel()) memoryAtMark_ = residentBytes();
    if (decided_ == levels_) memoryAtEnd_ = residentBytes();
}

void SoakReport::finish() {
    std::vector<std::string> failures;
    const std::string levels = std::to_string(decided_);
    std::string scenes;
    for (const auto& [scene, count] : levelsOfScene_)
        scenes += (scenes.empty() ? "" : ", ") + std::to_string(count) + " of \"" + scene + "\"";
    Log::info("soak: ", levels, " levels (", scenes, "): ", won_, " won, ", decided_ - won_, " lost");

    const long mark = markLevel();
    const std::int64_t growth = memoryAtEnd_ - memoryAtMark_;
    Log::info("soak: memory at level ", mark, " ", megabytes(memoryAtMark_), ", at level ", levels, " ",
              megabytes(memoryAtEnd_), " (", growth >= 0 ? "+" : "", megabytes(growth), ")",
              memoryJudged ? "" : "; not judged in a sanitizer build");
    if (memoryJudged && growth > memoryGrowthLimit)
        failures.push_back("memory grew by " + megabytes(growth) + ", more than " + megabytes(memoryGrowthLimit));

    logTimes("wall", levelSeconds_);
    logTimes("processor", levelCpuSeconds_);

    // Each reload is held against the first into the same scene.
    const auto firstInto = [&](const Reload& r) {
        return std::find_if(reloads_.begin(), reloads_.end(), [&](const Reload& f) { return f.scene == r.scene; });
    };
    const auto odd =
        std::find_if(reloads_.begin(), reloads_.end(), [&](const Reload& r) { return r.held != firstInto(r)->held; });
    if (reloads_.empty()) Log::info("soak: no reload between levels");
    if (odd == reloads_.end()) {
        for (auto r = reloads_.begin(); r != reloads_.end(); ++r) {
            if (firstInto(*r) != r) continue;
            const auto into =
                std::count_if(reloads_.begin(), reloads_.end(), [&](const Reload& o) { return o.scene == r->scene; });
            Log::info("soak: after each of ", into, " reloads into \"", r->scene, "\" ", r->held.describe());
        }
    } else {
        const auto at = odd - reloads_.begin() + 1;
        const auto first = firstInto(*odd);
        Log::info("soak: after reload ", first - reloads_.begin() + 1, " into \"", odd->scene, "\" ",
                  first->held.describe(), "; after reload ", at, " ", odd->held.describe());
        failures.push_back("the reloads do not all leave the same behind (first difference at reload " +
                           std::to_string(at) + ")");
    }

    const std::int64_t stored = Prefs::getInt(game_.balance, 0);
    // The balance stops at the largest int rather than wrap; so does what it should hold.
    const std::int64_t expected = std::min<std::int64_t>(startBalance_ + paid_, INT_MAX);
    std::string days;
    for (int day : claimedDays_) days += (days.empty() ? "" : ", ") + std::to_string(day);
    Log::info("soak: coins stored ", stored, ", paid ", expected, ": ", startBalance_, " at the start + ", won_,
              " wins x ", winPays_, " + ", paidDaily_,
              " of daily rewards (days claimed: ", days.empty() ? "none" : days, ")");
    if (stored != expected)
        failures.push_back("the balance is " + std::to_string(stored) + ", the game paid " + std::to_string(expected));

    passed_ = failures.empty();
    std::string why;
    for (const std::string& f : failures) why += (why.empty() ? "" : "; ") + f;
    if (passed_)
        Log::info("soak: passed");
    else
        Log::error("soak: FAILED: ", why);
}

} // namespace nj
