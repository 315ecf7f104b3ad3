/*
 * Reports the process's memory from the wasm heap's size under Emscripten, and elsewhere from the
 * kernel's status text, where both figures share one field lookup.
 */
#include "engine/core/ProcessMemory.h"

#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>

namespace nj {

std::int64_t residentBytes() { return static_cast<std::int64_t>(emscripten_get_heap_size()); }
std::int64_t peakResidentBytes() { return residentBytes(); }

} // namespace nj
#else
namespace nj {

namespace {

/// The "NAME: N kB" line of /proc/self/status, in bytes.
std::int64_t statusField(const char* name) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    const std::size_t nameLength = std::strlen(name);
    char line[256];
    long long kib = 0;
    while (std::fgets(line, sizeof line, file)) {
        // The colon must follow at once, so a longer field name that merely starts the same does
        // not match.
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            if (std::sscanf(line + nameLength + 1, "%lld", &kib) != 1) kib = 0;
            break;
        }
    }
    std::fclose(file);
    // A field of 2048 kB gives 2097152 bytes; an absent one leaves 0.
    return static_cast<std::int64_t>(kib) * 1024;
}

} // namespace

std::int64_t residentBytes() { return statusField("VmRSS"); }
std::int64_t peakResidentBytes() { return statusField("VmHWM"); }

} // namespace nj
#endif
