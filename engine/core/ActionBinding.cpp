/*
 * Turns a scene file's binding into a target, a type name, an action name and an argument, and
 * calls the action by those names later. read() checks type, action and argument against the
 * registry during the load, but hands the target to resolveObject(); whether the target carries
 * the component shows only in invoke(). SceneObject.setActive is a special case in both, as it
 * does not go through the registry. invoke() looks the component up anew on each call, so it holds
 * no pointer to one between calls.
 */
#include "engine/core/ActionBinding.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace nj {
namespace {

// The phrases complete the load errors "... takes X, got ..." and "... needs an "arg": X".
const char* describe(ActionParameter p) {
    switch (p) {
    case ActionParameter::None: return "nothing";
    case ActionParameter::Int: return "an integer";
    case ActionParameter::Float: return "a number";
    case ActionParameter::Bool: return "true, false, 1 or 0";
    case ActionParameter::String: return "a string";
    }
    return "nothing";
}

/// The "arg" of a binding as the action's parameter takes it; anything else fails the load
/// (rather than calling the action with 0 later).
ActionArg readArg(const nlohmann::json& a, ActionParameter parameter, const std::string& call, FieldContext& ctx) {
    ActionArg arg;
    if (parameter == ActionParameter::Int && a.is_number_integer()) {
        int v = 0;
        // Going through the codec adds its range check: 3000000000 is an integer in JSON but fails
        // here instead of wrapping.
        FieldCodec<int>::read(a, v, ctx);
        arg = v;
    } else if (parameter == ActionParameter::Float && a.is_number()) {
        float v = 0;
        FieldCodec<float>::read(a, v, ctx);
        arg = v;
    } else if (parameter == ActionParameter::Bool && a.is_boolean()) {
        // A Bool argument is kept as the int 0 or 1, the form invoke() reads for setActive.
        arg = a.get<bool>() ? 1 : 0;
    } else if (parameter == ActionParameter::Bool && a.is_number_integer() && (a == 0 || a == 1)) {
        arg = a.get<int>();
    } else if (parameter == ActionParameter::String && a.is_string()) {
        arg = a.get<std::string>();
    } else {
        ctx.fail(call + " takes " + describe(parameter) + ", got " + a.dump());
    }
    return arg;
}

} // namespace

void FieldCodec<ActionBinding>::read(const nlohmann::json& j, ActionBinding& out, FieldContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a binding {\"target\", \"call\", \"arg\"}");
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "call" && key != "arg") {
            // Refusing unknown members makes a misspelt "args" fail the load instead of being
            // dropped unnoticed.
            FieldPath at(ctx, "." + key);
            ctx.fail("unknown member of a binding");
        }
    if (!j.contains("call") || !j["call"].is_string()) ctx.fail("a binding needs \"call\": \"Type.action\"");
    const std::string call = j["call"].get<std::string>();
    // Splits at the first dot: in "GameManager.TaptoPlay" it is at 11, giving "GameManager" and
    // "TaptoPlay". The check for a missing dot must come before the split, since npos + 1 is 0 and
    // both parts would then be the whole text.
    const std::size_t dot = call.find('.');
    {
        FieldPath at(ctx, ".call");
        if (dot == std::string::npos) ctx.fail("expected \"Type.action\"");
    }
    out.typeName = call.substr(0, dot);
    out.action = call.substr(dot + 1);
    ActionParameter parameter = ActionParameter::Bool; // SceneObject.setActive
    {
        FieldPath at(ctx, ".call");
        if (out.typeName == "SceneObject") {
            if (out.action != "setActive") ctx.fail("unknown action SceneObject." + out.action);
        } else {
            const ComponentType* t = TypeRegistry::get().find(out.typeName);
            if (!t) ctx.fail("unknown type " + out.typeName);
            const auto action = t->actions.find(out.action);
            if (action == t->actions.end()) ctx.fail("unknown action " + call);
            parameter = action->second.parameter;
        }
    }
    // Clears an argument left in `out` from before, so an action without a parameter holds none.
    out.arg = std::monostate{};
    if (!j.contains("arg")) {
        if (parameter != ActionParameter::None) ctx.fail(call + " needs an \"arg\": " + describe(parameter));
    } else {
        FieldPath at(ctx, ".arg");
        if (parameter == ActionParameter::None) ctx.fail(call + " takes no argument");
        out.arg = readArg(j["arg"], parameter, call, ctx);
    }
    if (j.contains("target") && !j["target"].is_null()) {
        FieldPath at(ctx, ".target");
        if (!j["target"].is_string()) ctx.fail("expected an object reference \"#id\"");
        // The callback keeps a reference to `out`, so the binding must stay at its address until
        // the reference is resolved.
        ctx.resolveObject(j["target"].get<std::string>(), [&out](SceneObject& o) { out.target = &o; });
    } else {
        out.target = &ctx.self();
    }
}

nlohmann::json FieldCodec<ActionBinding>::write(const ActionBinding& v) {
    nlohmann::json j = {{"call", v.typeName + "." + v.action}};
    if (v.target) j["target"] = v.target->name();
    // At most one of these three matches, and none for an action without a parameter, which leaves
    // "arg" out as read() demands. A Bool comes out as 0 or 1.
    if (auto* i = std::get_if<int>(&v.arg)) j["arg"] = *i;
    if (auto* f = std::get_if<float>(&v.arg)) j["arg"] = *f;
    if (auto* s = std::get_if<std::string>(&v.arg)) j["arg"] = *s;
    return j;
}

void ActionBinding::invoke() const {
    SceneObject* o = target.get();
    if (!o) {
        Log::warn("binding ", typeName, ".", action, ": its target is gone");
        return;
    }
    if (typeName == "SceneObject") {
        const int* on = std::get_if<int>(&arg);
        // A binding made in code without an int argument switches the object on.
        o->setActive(on ? *on != 0 : true);
        return;
    }
    const ComponentType* t = TypeRegistry::get().find(typeName);
    // An unknown type gives a null component too, and so ends at the warning below.
    if (Component* c = t ? o->getComponent(*t) : nullptr) {
        callAction(*c, action, arg);
        return;
    }
    Log::warn("binding ", typeName, ".", action, ": '", o->name(), "' has no ", typeName);
}

void invokeAll(const ActionList& list) {
    // Copy: an action may reload the scene or rebind the control that holds this list.
    const ActionList calls = list;
    for (const auto& b : calls) b.invoke();
}

} // namespace nj
