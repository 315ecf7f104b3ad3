/*
 * Keeps a list of named painters behind one mutex and paints each picture the first time find()
 * asks for it.
 */
#include "engine/ui/SpriteLibrary.h"

#include <map>
#include <memory>
#include <mutex>

namespace nj {
namespace {

struct Entry {
    std::string name;
    SpriteLibrary::Maker make;
    std::unique_ptr<RgbaImage> made;
};

// Scenes built on the loading thread ask has(); the lock keeps that apart from add().
std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

// Callers hold lock(). The pointer is good only until the list grows, as push_back may move the
// entries.
Entry* entry(std::string_view name) {
    for (Entry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace

void SpriteLibrary::add(std::string name, Maker make) {
    std::lock_guard guard(lock());
    if (!entry(name)) entries().push_back({std::move(name), make, nullptr});
}

bool SpriteLibrary::has(std::string_view name) {
    std::lock_guard guard(lock());
    return entry(name) != nullptr;
}

const RgbaImage* SpriteLibrary::find(std::string_view name) {
    std::lock_guard guard(lock());
    Entry* e = entry(name);
    if (!e) return nullptr;
    // Runs under the lock, so a painter must not call SpriteLibrary itself. The picture is on the
    // heap and keeps its address when the list grows.
    if (!e->made) e->made = std::make_unique<RgbaImage>(e->make());
    return e->made.get();
}

std::vector<std::string_view> SpriteLibrary::names() {
    std::lock_guard guard(lock());
    std::vector<std::string_view> out;
    for (const Entry& e : entries()) out.push_back(e.name);
    return out;
}

} // namespace nj
