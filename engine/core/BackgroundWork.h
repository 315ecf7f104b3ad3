// Work handed to a worker thread, its result a future. A build without threads (the browser's)
// does the work at once and hands back a future that is already ready, so callers poll and wait
// the same way on both: a scene load then costs the frame that asks for it.
#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace nj {

template <typename Work> std::future<std::invoke_result_t<Work>> startInBackground(Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::packaged_task<std::invoke_result_t<Work>()> task(std::forward<Work>(work));
    std::future<std::invoke_result_t<Work>> result = task.get_future();
    task(); // a failure is kept in the future, as a worker's would be
    return result;
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

} // namespace nj
