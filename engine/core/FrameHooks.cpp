/*
 * Keeps one process-wide list of hooks sorted by order. Sorting happens in add(), so run() only
 * picks out one phase and calls its hooks in list order.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <vector>

namespace nj {
namespace {

struct Entry {
    int id;
    FramePhase phase;
    int order;
    FrameHooks::Hook hook;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

int FrameHooks::add(FramePhase phase, Hook hook, int order) {
    static int nextId = 1;
    auto& list = entries();
    list.push_back({nextId, phase, order, std::move(hook)});
    // The sort is stable, so hooks with equal order run in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return nextId++;
}

void FrameHooks::remove(int id) {
    std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
}

void FrameHooks::run(FramePhase phase, Scene& scene) {
    // Copy the hooks of this phase: a hook may add or remove hooks.
    std::vector<Hook> hooks;
    for (const Entry& e : entries())
        if (e.phase == phase) hooks.push_back(e.hook);
    // Because these are copies, a hook removed during this pass still runs in it.
    for (auto& h : hooks) h(scene);
}

} // namespace nj
