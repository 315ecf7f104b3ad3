// What the preference store costs the main loop: a read, an unchanged write (the sound settings
// are written back every frame), a changed write, the spread of latencies over a long run of
// changed writes, where one slow commit would be a dropped frame, the look for other processes'
// commits made once a frame, and a read-modify-write in its transaction (a win's balance).
//
// The store file goes to the temporary directory ($TMPDIR to choose another disk).
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A store file holding what a played-in game holds, removed afterwards.
class PlayedStore {
public:
    PlayedStore() {
        std::string pattern = (fs::temp_directory_path() / "nj-prefs-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        store_.emplace(dir_ / nj::PreferenceStore::fileName);
        auto& s = *store_;
        s.setInt("totalCoins", 1250);
        s.setInt("level", 7);
        s.setInt("selectedPlayer", 2);
        for (int i = 1; i <= 3; ++i) s.setInt("finalLevel" + std::to_string(i), 9);
        for (int i = 1; i < 5; ++i) s.setInt("unlockplayer" + std::to_string(i), 1);
        for (int i = 1; i < 5; ++i) s.setInt("TotalAdsViewForUnlock" + std::to_string(i), 3);
        for (int i = 1; i <= 7; ++i) s.setInt("Day" + std::to_string(i), 1);
        s.setString("_timer", "12:34:56");
        s.setFloat("MusicVolume", 0.5f);
        s.setFloat("SoundVolume", 0.75f);
        s.setString("Vibrate", "true");
    }
    ~PlayedStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    nj::PreferenceStore& operator*() { return *store_; }
    fs::path file() const { return dir_ / nj::PreferenceStore::fileName; }

private:
    fs::path dir_;
    std::optional<nj::PreferenceStore> store_;
};

void BM_Read(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("totalCoins"));
}
BENCHMARK(BM_Read);

void BM_UnchangedWrite(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) (*store).setFloat("MusicVolume", 0.5f);
}
BENCHMARK(BM_UnchangedWrite);

void BM_ChangedWrite(benchmark::State& state) {
    PlayedStore store;
    int coins = 0;
    for (auto _ : state) (*store).setInt("totalCoins", ++coins);
}
BENCHMARK(BM_ChangedWrite)->UseRealTime();

void BM_NoticeOtherCommits(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) (*store).noticeOtherCommits();
}
BENCHMARK(BM_NoticeOtherCommits);

/// The same look when another process has committed each time: the whole store is read again.
void BM_NoticeOtherCommitsAfterOne(benchmark::State& state) {
    PlayedStore store;
    nj::PreferenceStore other(store.file());
    int coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other.setInt("totalCoins", ++coins);
        state.ResumeTiming();
        (*store).noticeOtherCommits();
    }
}
BENCHMARK(BM_NoticeOtherCommitsAfterOne)->UseRealTime();

void BM_ReadModifyWrite(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) {
        const nj::PreferenceStore::Transaction win(*store);
        (*store).setInt("totalCoins", (*store).getInt("totalCoins") + 50);
    }
}
BENCHMARK(BM_ReadModifyWrite)->UseRealTime();

/// 100,000 changed writes one after another, each timed on its own.
void BM_ChangedWriteRun(benchmark::State& state) {
    constexpr int writes = 100'000;
    std::vector<double> latencyUs(writes);
    for (auto _ : state) {
        PlayedStore store;
        for (int i = 0; i < writes; ++i) {
            auto start = std::chrono::steady_clock::now();
            (*store).setInt("totalCoins", i);
            latencyUs[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::sort(latencyUs.begin(), latencyUs.end());
    state.counters["median_us"] = latencyUs[writes / 2];
    state.counters["p99.9_us"] = latencyUs[writes * 999 / 1000];
    state.counters["max_us"] = latencyUs.back();
}
BENCHMARK(BM_ChangedWriteRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
