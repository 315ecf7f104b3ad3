// Null-safe use of the scene references components keep (Weak handles and list entries that a
// scene may leave empty, or whose object is gone): show or hide them, and read a list entry by a
// number that may come from the store and so lie outside the list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"

#include <cstddef>
#include <vector>

namespace nj {

inline void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
inline void show(const Weak<SceneObject>& o, bool on) { show(o.get(), on); }

/// Shows or hides the object a component sits on (a button, a label, a camera).
inline void showOwner(Component* c, bool on) {
    if (c) c->object().setActive(on);
}
template <typename C> void showOwner(const Weak<C>& c, bool on) { showOwner(static_cast<Component*>(c.get()), on); }

/// Entry `i` of `list`, or nullptr when `i` is outside it or the entry is gone.
template <typename T> T* itemAt(const std::vector<Weak<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

} // namespace nj
