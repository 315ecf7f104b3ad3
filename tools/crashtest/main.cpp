// nj_crashtest: the crash test under play. Round after round it seeds the store (PlaySeed), runs
// the game headless with the autoplay player, which claims the daily reward, buys the trucks the
// coins cover and wins levels, and kills it with SIGKILL: half the kills at a random moment of the
// run, half a moment after the log line that begins an action (a claim, an unlock, a win, the next
// level, the garage's hand-over to play). After each kill the store must pass SQLite's integrity
// check and hold no half action (StoreVerdict). The counts go to standard output; the exit status
// is 0 only when nothing was found.
//
//   nj_crashtest --game PATH [--kills N] [--jobs N] [--levels N] [--seed N]
#include "engine/core/Log.h"
#include "tools/crashtest/GameEconomy.h"
#include "tools/crashtest/KilledRun.h"
#include "tools/crashtest/PlaySeed.h"
#include "tools/crashtest/StoreVerdict.h"

#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

namespace nj {
namespace {

namespace fs = std::filesystem;

struct Options {
    std::string game;
    long kills = 1000;
    int jobs = 1;
    int levels = 2; ///< levels a run plays before it ends by itself
    unsigned seed = 1;
};

/// A line that begins an action, and how many of them a run has.
struct Trigger {
    const char* name;
    const char* line;
    int perRun;
};

struct Tally {
    std::mutex mutex;
    std::atomic<long> kills{0};
    long ended = 0, atRandom = 0, integrity = 0, halves = 0, trouble = 0, failures = 0;
    long claims = 0, bought = 0, wins = 0;
    std::vector<long> afterTrigger;
    std::vector<std::string> findings; ///< the first few, printed at the end
};

constexpr std::size_t findingsShown = 20;

std::vector<Trigger> triggers(int levels) {
    return {{"claim", " Reward", 1},
            {"unlock", "pressing PlayersUnlockController.UnLockBtnFunction", 2},
            {"hand-over", "pressing PlayersUnlockController.PlayTheGame", 1},
            {"win", "level outcome: ", levels},
            {"next level", "pressing GameManager.NextLevel", std::max(1, levels - 1)}};
}

std::vector<std::string> gameArgs(const Options& o, const fs::path& dataDir, unsigned seed) {
    return {o.game,
            "--headless",
            "--autoplay",
            "centre",
            "--buy-trucks",
            "--levels",
            std::to_string(o.levels),
            "--data-dir",
            dataDir.string(),
            "--clock",
            PlaySeed::clock,
            "--seed",
            std::to_string(seed)};
}

void note(Tally& tally, std::string finding) {
    if (tally.findings.size() < findingsShown) tally.findings.push_back(std::move(finding));
}

/// Judges one round's store and output; `what` names the round in findings.
void judge(Tally& tally, const fs::path& file, const PlaySeed& seed, const GameEconomy& economy, const KilledRun& run,
           const std::string& what) {
    const StoreVerdict v = StoreVerdict::judge(file, seed, economy);
    std::lock_guard lock(tally.mutex);
    if (v.integrity != "ok") {
        ++tally.integrity;
        note(tally, what + ": integrity check: " + v.integrity);
    }
    for (const std::string& half : v.halves) {
        ++tally.halves;
        note(tally, what + ": half action: " + half);
    }
    for (const std::string& line : run.lines)
        if (line.find("Preferences:") != std::string::npos) {
            ++tally.trouble;
            note(tally, what + ": " + line);
        }
    tally.claims += v.claimed;
    tally.bought += v.bought;
    tally.wins += v.wins;
}

/// One worker: its own data directory, rounds until the tally has its kills.
void work(const Options& o, const GameEconomy& economy, int job, Tally& tally) {
    std::string pattern = (fs::temp_directory_path() / "nj-crashtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::lock_guard lock(tally.mutex);
        ++tally.failures;
        note(tally, "cannot make a data directory in " + fs::temp_directory_path().string());
        return;
    }
    const fs::path dir = pattern, file = dir / "prefs.sqlite";
    std::mt19937 random(o.seed * 7919u + unsigned(job));
    const auto actionLines = triggers(o.levels);

    // A whole run first: the driver must do every action, and the run's length spreads the kills.
    PlaySeed full;
    full.coins = 1100;
    full.level = 1;
    bool fine = full.write(file);
    const KilledRun whole = KilledRun::run(gameArgs(o, dir, random()), {std::chrono::hours(1), {}, 1});
    judge(tally, file, full, economy, whole, "the whole run of job " + std::to_string(job));
    const StoreVerdict done = StoreVerdict::judge(file, full, economy);
    if (!fine || whole.killed || whole.exitStatus != 0 || !done.claimed || done.bought == 0 || done.wins != o.levels) {
        std::lock_guard lock(tally.mutex);
        ++tally.failures;
        note(tally, "a whole run did not claim, buy and win " + std::to_string(o.levels) + " levels (status " +
                        std::to_string(whole.exitStatus) +
                        "); its last line: " + (whole.lines.empty() ? "(none)" : whole.lines.back()));
        fs::remove_all(dir);
        return;
    }

    for (long round = 1; tally.kills.load() < o.kills; ++round) {
        const PlaySeed seed = PlaySeed::random(random);
        const std::string what = "job " + std::to_string(job) + " round " + std::to_string(round);
        if (!seed.write(file)) {
            std::lock_guard lock(tally.mutex);
            ++tally.trouble;
            note(tally, what + ": the store reported trouble when seeded");
        }
        std::error_code ec;
        fs::remove(dir / "needlejump.log", ec); // the game appends to it: keep it to one run
        KillPlan plan;
        int trigger = -1;
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            plan.delay = std::chrono::microseconds(
                std::uniform_int_distribution<long long>(0, whole.length.count() * 21 / 20)(random));
        } else {
            trigger = std::uniform_int_distribution<int>(0, int(actionLines.size()) - 1)(random);
            plan.afterLine = actionLines[std::size_t(trigger)].line;
            plan.occurrence = std::uniform_int_distribution<int>(1, actionLines[std::size_t(trigger)].perRun)(random);
            plan.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(random));
        }
        const KilledRun run = KilledRun::run(gameArgs(o, dir, random()), plan);
        {
            std::lock_guard lock(tally.mutex);
            if (run.killed) {
                ++tally.kills;
                if (trigger < 0)
                    ++tally.atRandom;
                else
                    ++tally.afterTrigger[std::size_t(trigger)];
            } else if (run.exitStatus == 0) {
                ++tally.ended;
            } else {
                ++tally.failures;
                note(tally, what + ": the game ended with status " + std::to_string(run.exitStatus) + ": " +
                                (run.lines.empty() ? "(no output)" : run.lines.back()));
            }
        }
        judge(tally, file, seed, economy, run, what);
    }
    fs::remove_all(dir);
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        try {
            if (name == "--game")
                o.game = value;
            else if (name == "--kills")
                o.kills = std::stol(value);
            else if (name == "--jobs")
                o.jobs = std::stoi(value);
            else if (name == "--levels")
                o.levels = std::stoi(value);
            else if (name == "--seed")
                o.seed = unsigned(std::stoul(value));
            else
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || o.game.empty() || o.kills < 1 || o.jobs < 1 || o.levels < 1) return std::nullopt;
    return o;
}

} // namespace
} // namespace nj

int main(int argc, char** argv) {
    using namespace nj;
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: nj_crashtest --game PATH [--kills N] [--jobs N] [--levels N] [--seed N]\n";
        return 2;
    }
    Log::setStderr(false);
    std::string error;
    const auto economy = GameEconomy::fromContent(error);
    if (!economy) {
        std::cerr << "nj_crashtest: " << error << '\n';
        return 1;
    }
    Tally tally;
    const auto actionLines = triggers(options->levels);
    tally.afterTrigger.assign(actionLines.size(), 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> jobs;
    for (int job = 0; job < options->jobs; ++job)
        jobs.emplace_back(work, std::cref(*options), std::cref(*economy), job, std::ref(tally));
    for (auto& job : jobs) job.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const std::string& finding : tally.findings) std::printf("crashtest: %s\n", finding.c_str());
    std::printf("crashtest: %ld kills (and %ld runs that ended by themselves) in %.0f s\n", tally.kills.load(),
                tally.ended, seconds);
    std::printf("crashtest: kills at a random moment %ld; just after the line of a", tally.atRandom);
    for (std::size_t i = 0; i < actionLines.size(); ++i)
        std::printf("%s %s %ld", i ? "," : "", actionLines[i].name, tally.afterTrigger[i]);
    std::printf("\ncrashtest: integrity failures %ld, half actions %ld, store trouble %ld, runs failed %ld\n",
                tally.integrity, tally.halves, tally.trouble, tally.failures);
    std::printf("crashtest: completed before the kills: %ld claims, %ld trucks bought, %ld wins\n", tally.claims,
                tally.bought, tally.wins);
    const bool clean = tally.integrity == 0 && tally.halves == 0 && tally.trouble == 0 && tally.failures == 0;
    return clean && tally.kills.load() >= options->kills ? 0 : 1;
}
