// Kills a writing process at random moments: every write it was told was saved must be in the
// file afterwards, every group of writes made in one transaction is there whole or not at all,
// and the file stays a sound database.
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>

namespace nj {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int keyCount = 16;
constexpr int rounds = 60;
constexpr int maxKillDelayUs = 50'000; ///< covers start-up (opening the file) and steady writing

std::string keyOf(int write) { return "k" + std::to_string(write % keyCount); }
int valueOf(int round, int write) { return round * 1'000'000 + write; }

/// The child: writes key after key and reports each one after setInt has returned.
[[noreturn]] void writeUntilKilled(const fs::path& file, int report, int round) {
    PreferenceStore store(file);
    for (int write = 0;; ++write) {
        store.setInt(keyOf(write), valueOf(round, write));
        char line[48];
        int n = std::snprintf(line, sizeof line, "%d\n", write);
        if (::write(report, line, static_cast<std::size_t>(n)) != n) ::_exit(1); // one line is one atomic pipe write
    }
}

constexpr int groupSize = 3;

/// The child of the group test: a transaction at a time sets every key of the group to the same
/// value, and reports the value once the transaction has ended.
[[noreturn]] void writeGroupsUntilKilled(const fs::path& file, int report, int round) {
    PreferenceStore store(file);
    for (int write = 0;; ++write) {
        {
            PreferenceStore::Transaction group(store);
            for (int k = 0; k < groupSize; ++k) store.setInt("g" + std::to_string(k), valueOf(round, write));
        }
        char line[48];
        int n = std::snprintf(line, sizeof line, "%d\n", write);
        if (::write(report, line, static_cast<std::size_t>(n)) != n) ::_exit(1);
    }
}

/// Reads from `fd` until `deadline`, or to end of file when there is none.
void readInto(int fd, std::string& received, std::optional<Clock::time_point> deadline) {
    char buffer[4096];
    for (;;) {
        int timeoutMs = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return;
            timeoutMs = static_cast<int>((left + 999) / 1000);
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) continue;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

/// The number of the last write the child reported, or -1.
int lastReported(const std::string& received) {
    int last = -1;
    std::istringstream lines(received);
    for (std::string line; std::getline(lines, line);) last = std::stoi(line);
    return last;
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

/// Forks `writer` and kills it after up to maxKillDelayUs; what it reported before it died.
template <typename Writer> std::string killAtRandom(Writer writer, std::mt19937& random) {
    std::uniform_int_distribution<int> killDelayUs(0, maxKillDelayUs);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        writer(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::string received;
    readInto(pipeFds[0], received, Clock::now() + std::chrono::microseconds(killDelayUs(random)));
    ::kill(child, SIGKILL);
    readInto(pipeFds[0], received, std::nullopt);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    return received;
}

TEST(PrefsCrash, AcknowledgedWritesSurviveSigkill) {
    test::TempDir dir;
    const fs::path file = dir / PreferenceStore::fileName;
    std::mt19937 random(20261222);
    std::map<std::string, int> expected; // what the file must hold; absent: nothing yet
    LogCapture log;
    int acknowledged = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string received = killAtRandom([&](int report) { writeUntilKilled(file, report, round); }, random);
        const int last = lastReported(received);
        for (int write = 0; write <= last; ++write) expected[keyOf(write)] = valueOf(round, write);
        acknowledged += last + 1;

        ASSERT_EQ(integrityCheck(file), "ok");
        PreferenceStore store(file);
        for (int k = 0; k < keyCount; ++k) {
            const std::string key = "k" + std::to_string(k);
            const int stored = store.getInt(key, -1);
            auto want = expected.find(key);
            // The one write in flight at the kill may have been committed without being reported.
            const bool inFlight = key == keyOf(last + 1) && stored == valueOf(round, last + 1);
            EXPECT_TRUE(stored == (want == expected.end() ? -1 : want->second) || inFlight)
                << key << " holds " << stored;
            if (inFlight) expected[key] = stored;
        }
    }
    EXPECT_FALSE(log.contains("moved it to"));
    EXPECT_FALSE(log.contains("cannot open"));
    EXPECT_FALSE(log.contains("is damaged")) << "a log cut short by a kill was taken for damage";
    EXPECT_GT(acknowledged, rounds * 10) << "the writers were killed before they wrote much";
    std::printf("%d acknowledged writes over %d kills\n", acknowledged, rounds);
}

TEST(PrefsCrash, AGroupIsWholeOrAbsentAfterSigkill) {
    test::TempDir dir;
    const fs::path file = dir / PreferenceStore::fileName;
    std::mt19937 random(20261224);
    int acknowledged = 0, committed = -1;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string received =
            killAtRandom([&](int report) { writeGroupsUntilKilled(file, report, round); }, random);
        const int last = lastReported(received);
        acknowledged += last + 1;

        ASSERT_EQ(integrityCheck(file), "ok");
        PreferenceStore store(file);
        const int first = store.getInt("g0", -1);
        for (int k = 1; k < groupSize; ++k)
            EXPECT_EQ(store.getInt("g" + std::to_string(k), -1), first) << "half a group on file";
        // The last acknowledged group or the one in flight at the kill; an earlier round's when
        // this round acknowledged none.
        const int want = last >= 0 ? valueOf(round, last) : committed;
        EXPECT_TRUE(first == want || first == valueOf(round, last + 1)) << "g0 holds " << first;
        committed = first;
    }
    EXPECT_GT(acknowledged, rounds * 10) << "the writers were killed before they wrote much";
}

} // namespace
} // namespace nj
