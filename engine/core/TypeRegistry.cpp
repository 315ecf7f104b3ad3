/*
 * Owns the component type descriptions by name and keeps a second index by C++ type that points at
 * the same objects. An action call goes from the component to its description, then to the action
 * of that name.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace nj {

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::insert(std::unique_ptr<ComponentType> type) {
    if (byName_.contains(type->name)) {
        Log::error("type registry: '", type->name, "' is taken by another type");
        return false;
    }
    // This bare pointer stays valid because moving the unique_ptr into byName_ does not move the
    // description itself. A type added under a second name is found here by its latest one.
    byType_[type->type] = type.get();
    const std::string name = type->name;
    byName_.emplace(name, std::move(type));
    return true;
}

void TypeRegistry::setType(Component& c, const ComponentType* type) { c.type_ = type; }

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::typeOf(const Component& c) const {
    // The type stamped on by create comes first; a component without one is looked up by its
    // dynamic type.
    return c.type() ? c.type() : find(std::type_index(typeid(c)));
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, t] : byName_) out.push_back(t.get());
    return out;
}

bool callAction(Component& component, std::string_view action, const ActionArg& arg) {
    const ComponentType* t = TypeRegistry::get().typeOf(component);
    if (!t) return false;
    auto it = t->actions.find(action);
    if (it == t->actions.end()) return false;
    it->second.call(component, arg);
    return true;
}

} // namespace nj
