// Which object a "#id" names, and the references that wait for it.
//
// Every file read during one build (the scene, each template instance) gets a scope: the ids
// its own objects declare, the ids its included templates export to it, and the scope of the
// file that included it. A reference looks in the scope of the file that makes it, then in each
// includer's, in that order; within one scope the file's own id wins over an exported one. An
// id that two included templates both export is ambiguous to the includer (and to its own
// includers) unless the includer declares it itself.
//
// References are resolved only once the whole build exists (a field may name an object further
// down the file): a codec defers one with its place in the file, and resolveAll() applies them.
// Reading a field again (an override) forgets the references its earlier value still waited on.
#pragma once

#include "engine/core/FieldCodec.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

class IdScopes {
public:
    struct Scope {
        Scope* parent = nullptr; ///< the includer's scope
        std::map<std::string, SceneObject*, std::less<>> own;
        std::map<std::string, SceneObject*, std::less<>> exported;
        std::set<std::string, std::less<>> clashed;
    };

    /// Where a reference was made, to put the reader back there when it is resolved.
    struct Place {
        std::string file;
        std::vector<std::string> path;
        SceneObject* self = nullptr;
    };

    /// A new scope for a file included from `parent` (nullptr for the scene itself).
    Scope& open(Scope* parent);
    /// Declares `id` for `object` in `scope`; a second declaration of it fails through `ctx`.
    static void declare(Scope& scope, const std::string& id, SceneObject& object, FieldContext& ctx);
    /// Shows the ids of a template's scope to the scope of the file that included it.
    static void exportIds(const Scope& inner, Scope& outer);

    /// Waits with `apply` until resolveAll(); `component` and `field` say whose value asked. An
    /// empty `reference` hands `apply` the object that asked (place.self): a check once built.
    void defer(const Component* component, std::string field, Scope& scope, std::string reference, Place place,
               std::function<void(SceneObject&)> apply);
    /// Drops what the earlier value of that field still waited on.
    void forget(const Component* component, std::string_view field);
    /// Resolves every deferred reference in the order they came; `enter` puts the reader at
    /// each one's place first, so that faults (in the lookup or in `apply`) name it.
    void resolveAll(const std::function<void(const Place&)>& enter, FieldContext& ctx);

private:
    struct Deferred {
        const Component* component;
        std::string field;
        Scope* scope;
        std::string reference;
        Place place;
        std::function<void(SceneObject&)> apply;
    };

    static SceneObject& lookup(const Scope& from, const std::string& reference, FieldContext& ctx);

    std::deque<Scope> scopes_; ///< a deque: scopes point at their parents
    std::vector<Deferred> deferred_;
};

} // namespace nj
