/*
 * Resolves "#id" references in two steps, because a reference may be read before the object it
 * names exists. While files are read, scopes collect declared and exported ids and references
 * queue up with the scope they were made in. resolveAll() then walks the queue, searching from
 * each reference's scope outwards through the parents.
 */
#include "engine/scene/IdScopes.h"

#include <algorithm>

namespace nj {

IdScopes::Scope& IdScopes::open(Scope* parent) {
    Scope& s = scopes_.emplace_back();
    s.parent = parent;
    return s;
}

void IdScopes::declare(Scope& scope, const std::string& id, SceneObject& object, FieldContext& ctx) {
    if (id.empty()) ctx.fail("an id cannot be empty");
    if (scope.own.contains(id)) ctx.fail("duplicate id \"" + id + "\"");
    scope.own[id] = &object;
}

// Copies the ids as they stand, so the inner scope has to be complete first. If three templates
// export "door", the first enters exported, the second moves it to clashed, and the third finds it
// there; without clashed the third would pass as the only one.
void IdScopes::exportIds(const Scope& inner, Scope& outer) {
    auto offer = [&outer](const std::string& id, SceneObject* o) {
        if (outer.exported.contains(id) || outer.clashed.contains(id)) {
            outer.exported.erase(id);
            outer.clashed.insert(id);
        } else {
            outer.exported[id] = o;
        }
    };
    for (const auto& [id, o] : inner.own) offer(id, o);
    for (const auto& [id, o] : inner.exported) offer(id, o);
    for (const auto& id : inner.clashed) {
        outer.exported.erase(id);
        outer.clashed.insert(id);
    }
}

void IdScopes::defer(const Component* component, std::string field, Scope& scope, std::string reference, Place place,
                     std::function<void(SceneObject&)> apply) {
    deferred_.push_back(
        {component, std::move(field), &scope, std::move(reference), std::move(place), std::move(apply)});
}

void IdScopes::forget(const Component* component, std::string_view field) {
    std::erase_if(deferred_, [&](const Deferred& d) { return d.component == component && d.field == field; });
}

// Neither `enter` nor `apply` may call defer() or forget(): both change the vector being walked.
void IdScopes::resolveAll(const std::function<void(const Place&)>& enter, FieldContext& ctx) {
    for (Deferred& d : deferred_) {
        enter(d.place);
        d.apply(d.reference.empty() ? *d.place.self : lookup(*d.scope, d.reference, ctx));
    }
    deferred_.clear();
}

SceneObject& IdScopes::lookup(const Scope& from, const std::string& reference, FieldContext& ctx) {
    // Drops the leading "#" unchecked. An empty reference would throw here, but resolveAll()
    // handles those itself.
    const std::string_view id = std::string_view(reference).substr(1);
    SceneObject* found = nullptr;
    for (const Scope* s = &from; s && !found; s = s->parent) {
        if (auto it = s->own.find(id); it != s->own.end()) {
            found = it->second;
        } else if (s->clashed.contains(id)) {
            // Fails even if a scope further out declares the id, since the nearest scope that
            // knows it decides.
            ctx.fail(reference + " is ambiguous: several included templates declare it");
        } else if (auto e = s->exported.find(id); e != s->exported.end()) {
            found = e->second;
        }
    }
    // ctx.fail() must not return, as found is dereferenced next.
    if (!found) ctx.fail(reference + " names nothing");
    return *found;
}

} // namespace nj
