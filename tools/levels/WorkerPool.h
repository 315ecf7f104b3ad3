// WorkerPool: runs independent jobs in processes forked from this one. The runtime is one
// thread with class-level state (the scene, time, input, routines), so two levels cannot play
// side by side in one process; a forked worker has its own copy of all of it. Workers take the
// next job from a counter in shared memory and write each job's result text into its own slot
// there. Fork only while no other thread runs (no asynchronous scene load under way).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nj {

/// The processors this process may run on (taskset and cgroup limits included), at least 1.
int availableProcessors();

/// Runs job(0) .. job(count - 1) in up to `workers` processes (in this one when `workers` is 1
/// or less) and returns their results in job order. A result longer than `resultBytes` is cut;
/// a job whose worker died reads as nothing.
std::vector<std::optional<std::string>> runInWorkers(int count, int workers, const std::function<std::string(int)>& job,
                                                     std::size_t resultBytes = 1024);

} // namespace nj
