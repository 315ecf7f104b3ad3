/*
 * Runs numbered jobs across forked processes and gathers their texts through one shared mapping.
 * The parent lays out a counter and a slot per job before forking; children claim indices from the
 * counter and fill the matching slots, and the parent reads them after its waits. When one worker
 * is enough, or the mapping or every fork fails, the jobs run in this process instead, where
 * resultBytes does not cut the text.
 */
#include "tools/levels/WorkerPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace nj {
namespace {

struct Slot {
    std::atomic<int> done; ///< 1 once the text is complete
    std::uint32_t length;
    // the text follows
};

/// Anonymous memory shared with the forked workers: the job counter, then one slot per job.
class SharedBlock {
public:
    explicit SharedBlock(std::size_t bytes) : bytes_(bytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        base_ = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
    }
    ~SharedBlock() {
        if (base_) munmap(base_, bytes_);
    }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;
    char* base() const { return base_; }

private:
    std::size_t bytes_;
    char* base_;
};

} // namespace

int availableProcessors() {
#ifndef __EMSCRIPTEN__ // a browser has no affinity masks
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}

std::vector<std::optional<std::string>> runInWorkers(int count, int workers, const std::function<std::string(int)>& job,
                                                     std::size_t resultBytes) {
    std::vector<std::optional<std::string>> results(std::size_t(std::max(count, 0)));
    // A zero or negative count also ends in the branch below, which then returns an empty vector.
    workers = std::min(workers, count);
    if (workers <= 1) {
        for (int i = 0; i < count; ++i) results[std::size_t(i)] = job(i);
        return results;
    }
    // Rounded up to 64 so every slot starts aligned: with an 8-byte Slot and 1024 result bytes,
    // 1032 becomes 1088.
    const std::size_t slotBytes = (sizeof(Slot) + resultBytes + 63) / 64 * 64;
    const std::size_t header = 64;
    SharedBlock block(header + slotBytes * std::size_t(count));
    if (!block.base()) {
        for (int i = 0; i < count; ++i) results[std::size_t(i)] = job(i);
        return results;
    }
    auto* next = new (block.base()) std::atomic<int>(0);
    auto slot = [&](int i) { return reinterpret_cast<Slot*>(block.base() + header + slotBytes * std::size_t(i)); };
    for (int i = 0; i < count; ++i) new (slot(i)) Slot{{0}, 0};

    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            // fetch_add hands each index to one worker only. The counter overshoots: 3 jobs and 2
            // workers leave it at 5.
            for (int i; (i = next->fetch_add(1)) < count;) {
                const std::string text = job(i);
                Slot* s = slot(i);
                s->length = std::uint32_t(std::min(text.size(), resultBytes));
                std::memcpy(reinterpret_cast<char*>(s) + sizeof(Slot), text.data(), s->length);
                // Set last, so a worker that dies mid-job leaves 0 and its result stays empty; no
                // other worker takes that job again.
                s->done.store(1);
            }
            _exit(0); // the parent owns everything this copy of the process holds
        }
        if (pid > 0) children.push_back(pid);
    }
    if (children.empty()) { // no process could be made: do it here
        for (int i = 0; i < count; ++i) results[std::size_t(i)] = job(i);
        return results;
    }
    // Exit statuses are ignored; the done flags alone decide which results count.
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    for (int i = 0; i < count; ++i) {
        const Slot* s = slot(i);
        if (s->done.load())
            results[std::size_t(i)] = std::string(reinterpret_cast<const char*>(s) + sizeof(Slot), s->length);
    }
    return results;
}

} // namespace nj
