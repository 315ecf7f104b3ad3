// --stats on the real program: two autoplayed levels headless end with the phase lines, one load
// line for each scene opened (the splash, the first game scene, the reload after the first
// level), no draw line (nothing was drawn) and the peak memory, each in its exact form; a run
// drawn into a window adds the draw line.
#include "tests/support/GameRun.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace nj {
namespace {

bool digits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// Whether one word of a line fits one word of its form: "#" a whole number, "#.###" a number
/// with three decimals, "#.#" with one, "WORD" a name, "\"WORD\"" a quoted name; any other word
/// stands for itself.
bool fits(const std::string& word, const std::string& form) {
    const auto name = [](const std::string& w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalnum(c); });
    };
    if (form == "WORD") return name(word);
    if (form == "\"WORD\"")
        return word.size() > 2 && word.front() == '"' && word.back() == '"' && name(word.substr(1, word.size() - 2));
    if (form == "#") return digits(word);
    if (form.starts_with("#.")) {
        const std::size_t dot = word.find('.');
        return dot != std::string::npos && digits(word.substr(0, dot)) && digits(word.substr(dot + 1)) &&
               word.size() - dot == form.size() - 1;
    }
    return word == form;
}

/// The words of `line` in the places of the form's wildcards, when the line reads like `form`.
std::optional<std::vector<std::string>> read(const std::string& line, const std::string& form) {
    std::istringstream words(line), forms(form);
    std::vector<std::string> found;
    std::string w, f;
    while (forms >> f) {
        if (!(words >> w) || !fits(w, f)) return std::nullopt;
        if (f != w) found.push_back(f.starts_with('"') ? w.substr(1, w.size() - 2) : w);
    }
    if (words >> w) return std::nullopt;
    return found;
}

struct Percentiles {
    double p50, p99, max;
};

TEST(FrameStats, AnAutoplayedRunEndsWithEveryLineInItsForm) {
    test::TempDir data;
    const test::GameRun r =
        test::runGame("--headless --autoplay centre --levels 2 --stats --data-dir " + data.path().string());
    ASSERT_EQ(r.status, 0) << r.output;

    std::vector<std::string> phases, loads;
    std::vector<Percentiles> times;
    double peakMegabytes = 0;
    bool runEnded = false;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        runEnded = runEnded || line.starts_with("run ended after");
        if (!line.starts_with("stats: ")) continue;
        EXPECT_TRUE(runEnded) << "a stats line before the end of the run: " << line;
        if (const auto phase = read(line, "stats: WORD p50 #.### ms p99 #.### ms max #.### ms")) {
            phases.push_back((*phase)[0]);
            times.push_back({std::stod((*phase)[1]), std::stod((*phase)[2]), std::stod((*phase)[3])});
        } else if (const auto load = read(line, "stats: load \"WORD\" #.# ms")) {
            loads.push_back((*load)[0]);
            EXPECT_GT(std::stod((*load)[1]), 0) << line;
        } else if (const auto memory = read(line, "stats: peak rss #.# MB")) {
            peakMegabytes = std::stod((*memory)[0]);
        } else {
            ADD_FAILURE() << "a stats line out of form: " << line;
        }
    }
    ASSERT_EQ(phases, (std::vector<std::string>{"logic", "physics", "render", "frame"})) << r.output;
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_LE(times[i].p50, times[i].p99) << phases[i];
        EXPECT_LE(times[i].p99, times[i].max) << phases[i];
        // Every frame holds its logic, physics and drawing, so its percentiles are no smaller.
        EXPECT_GE(times[3].p50, times[i].p50) << phases[i];
        EXPECT_GE(times[3].max, times[i].max) << phases[i];
    }
    EXPECT_GT(times[0].max, 0) << "the game's logic took no time at all";
    EXPECT_EQ(loads, (std::vector<std::string>{"Splash", "Casel", "Casel"})) << r.output;
    EXPECT_GT(peakMegabytes, 1) << r.output;
    EXPECT_LT(peakMegabytes, 16384) << r.output;
}

TEST(FrameStats, ADrawnRunAlsoTellsTheDrawCallsAndTrianglesOfItsFrames) {
    test::TempDir data;
    // A small window keeps the software renderer quick; the game scene's frames draw its level.
    // After a run that drew its level, the leak check at exit can crash on itself (about one run
    // in six on a busy machine): it reads the main thread's dynamic TLS, where an entry left by
    // the unloaded GL driver points at freed memory. The startup and soak runs look for leaks.
    const test::GameRun r = test::runGame("--window 64x64 --seconds 2.5 --stats --data-dir " + data.path().string(),
                                          "LSAN_OPTIONS=detect_leaks=0");
    if (r.output.find("window: 64 x 64") == std::string::npos) GTEST_SKIP() << "no GL window here";
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<long> counts;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        if (const auto draws = read(line, "stats: draws p99 # triangles p99 #"))
            for (const std::string& n : *draws) counts.push_back(std::stol(n));
    ASSERT_EQ(counts.size(), 2u) << r.output;
    EXPECT_GT(counts[0], 0) << "draw calls";
    EXPECT_GT(counts[1], 0) << "triangles";
}

} // namespace
} // namespace nj
