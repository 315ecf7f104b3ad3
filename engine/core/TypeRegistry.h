// The type registry: every component type says once, by name, which fields a scene file may
// set (with the values each accepts) and which actions buttons, animation events and delayed
// calls may invoke. The scene reader and the bindings use only this description.
//
//   class GameManager : public Component {
//       static void describe(TypeInfo<GameManager>& t) {
//           t.field("coinsWinOnPlay", &GameManager::coinsWinOnPlay).atLeast(0);
//           t.action("TaptoPlay", &GameManager::TaptoPlay);
//       }
//   };
//   registry.add<GameManager>("GameManager");   // in its module's registerTypes()
//
// Types are registered at start-up by each module's registerTypes(), called from the program's
// one list of every module (docs/ARCHITECTURE.md); nothing registers itself. Registering the same type under the same name
// again does nothing, so a test may call a module's registerTypes() as often as it likes.
//
// A value outside a field's rules fails the load with "FILE: PATH: must be at least 0, got -1".
// Actions take no argument or one int, float, bool or string, and return void or a Routine
// (which is then started on the component).
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Routine.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace nj {

struct FieldDesc {
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    /// Checks of the value just read; each fails the load through the context when it is broken.
    std::vector<std::function<void(const Component&, FieldContext&)>> rules;

    /// Reads the field from the scene and checks it against its rules.
    void load(Component& c, const nlohmann::json& j, FieldContext& ctx) const {
        read(c, j, ctx);
        for (const auto& rule : rules) rule(c, ctx);
    }
};

/// What an action takes: nothing, or one value of this kind.
enum class ActionParameter { None, Int, Float, Bool, String };

struct ActionDesc {
    std::function<void(Component&, const ActionArg&)> call;
    ActionParameter parameter = ActionParameter::None;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldDesc, std::less<>> fields;
    std::map<std::string, ActionDesc, std::less<>> actions;
};

namespace detail {
template <typename A> A convertArg(const ActionArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
        return {};
    } else {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        return D{};
    }
}

template <typename A> constexpr ActionParameter parameterOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return ActionParameter::Bool;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        return ActionParameter::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return ActionParameter::Float;
    } else {
        static_assert(std::is_same_v<D, std::string>, "an action takes an int, float, bool or string");
        return ActionParameter::String;
    }
}

template <typename V> std::string describeValue(const V& v) {
    if constexpr (std::is_same_v<V, std::string>) {
        return "\"" + v + "\"";
    } else {
        std::ostringstream out;
        out << v;
        return out.str();
    }
}

template <typename F> constexpr bool isList = false;
template <typename E> constexpr bool isList<std::vector<E>> = true;
template <typename F> constexpr bool isVector = false;
template <glm::length_t L, typename E, glm::qualifier Q> constexpr bool isVector<glm::vec<L, E, Q>> = true;

/// Calls `check` on a field's value, or on each element of a list or component of a vector,
/// with its path ("[1]").
template <typename F, typename Check> void eachValue(const F& value, FieldContext& ctx, const Check& check) {
    if constexpr (isList<F>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldPath at(ctx, elementPath(i));
            check(value[i]);
        }
    } else if constexpr (isVector<F>) {
        for (glm::length_t i = 0; i < F::length(); ++i) {
            FieldPath at(ctx, elementPath(static_cast<std::size_t>(i)));
            check(value[i]);
        }
    } else {
        check(value);
    }
}

template <typename F> struct ValueOf { using type = F; };
template <typename E> struct ValueOf<std::vector<E>> { using type = E; };
template <glm::length_t L, typename E, glm::qualifier Q> struct ValueOf<glm::vec<L, E, Q>> { using type = E; };
} // namespace detail

/// The rules of one designer field, added where it is registered:
///   t.field("radius", &SphereCollider::radius).above(0);
///   t.field("rollInfluence", &WheelCollider::rollInfluence).range(0, 1);
///   t.field("speed", &GameManager::speed).atLeast(0);          // a list: every element
///   t.field("size", &BoxCollider::size).above(0);              // a vector: every component
///   t.field("mode", &Light::mode).oneOf({"Directional", "Point"});
template <typename T, typename F> class FieldRules {
public:
    using Value = typename detail::ValueOf<F>::type;

    FieldRules(FieldDesc& desc, std::function<const F&(const Component&)> get) : desc_(desc), get_(std::move(get)) {}

    /// The value is `min` or more.
    FieldRules& atLeast(Value min) {
        return rule([min](const Value& v) { return v >= min; }, "must be at least " + detail::describeValue(min));
    }
    /// The value is more than `min`.
    FieldRules& above(Value min) {
        return rule([min](const Value& v) { return v > min; }, "must be above " + detail::describeValue(min));
    }
    /// The value lies in [lo, hi], both ends included.
    FieldRules& range(Value lo, Value hi) {
        return rule([lo, hi](const Value& v) { return v >= lo && v <= hi; },
                    "must be between " + detail::describeValue(lo) + " and " + detail::describeValue(hi));
    }
    /// The value is one of `allowed`.
    FieldRules& oneOf(std::initializer_list<Value> allowed) {
        std::vector<Value> list(allowed);
        std::string text = "must be one of ";
        for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + detail::describeValue(list[i]);
        return rule([list](const Value& v) { return std::find(list.begin(), list.end(), v) != list.end(); }, text);
    }

private:
    template <typename Fits> FieldRules& rule(Fits fits, std::string message) {
        desc_.rules.push_back([get = get_, fits, message](const Component& c, FieldContext& ctx) {
            detail::eachValue(get(c), ctx, [&](const Value& v) {
                if (!fits(v)) ctx.fail(message + ", got " + detail::describeValue(v));
            });
        });
        return *this;
    }

    FieldDesc& desc_;
    std::function<const F&(const Component&)> get_;
};

template <typename T> class TypeInfo {
public:
    explicit TypeInfo(ComponentType& type) : type_(type) {}

    /// A designer field. Members of base classes are accepted too. Add the values it accepts on
    /// the result (.atLeast(0), .range(0, 1), .oneOf({...})).
    template <typename F, typename C> FieldRules<T, F> field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field of the type or of one of its bases");
        const auto get = [member](auto& c) -> decltype(auto) { return (c.*member); };
        return fieldAt<F>(std::move(name), get);
    }

    /// A designer field kept in a part of the component, a struct member of it (its settings, its
    /// scene references):
    ///   t.field("countTimer", &GameManager::settings, &LevelPlaySettings::countdownSeconds);
    template <typename P, typename F, typename C> FieldRules<T, F> field(std::string name, P C::*part, F P::*member) {
        static_assert(std::is_base_of_v<C, T>, "a part of the type or of one of its bases");
        const auto get = [part, member](auto& c) -> decltype(auto) { return ((c.*part).*member); };
        return fieldAt<F>(std::move(name), get);
    }

    /// An action callable by name.
    template <typename R, typename C, typename... A> TypeInfo& action(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "an action of the type or of one of its bases");
        static_assert(sizeof...(A) <= 1, "an action takes one argument at most");
        ActionDesc& desc = type_.actions[std::move(name)];
        desc.parameter = ActionParameter::None;
        if constexpr (sizeof...(A) == 1) desc.parameter = detail::parameterOf<A...>();
        desc.call = [fn](Component& c, const ActionArg& arg) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) {
                if constexpr (sizeof...(A) == 0)
                    self.startRoutine((self.*fn)());
                else
                    self.startRoutine((self.*fn)(detail::convertArg<A...>(arg)));
            } else {
                if constexpr (sizeof...(A) == 0)
                    (self.*fn)();
                else
                    (self.*fn)(detail::convertArg<A...>(arg));
            }
        };
        return *this;
    }

private:
    /// The field `get` reaches on the component (a T& or a const T& in, the field's reference out).
    template <typename F, typename Get> FieldRules<T, F> fieldAt(std::string name, Get get) {
        FieldDesc& desc = type_.fields[std::move(name)];
        desc.read = [get](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<F>::read(j, get(static_cast<T&>(c)), ctx);
        };
        desc.write = [get](const Component& c) { return FieldCodec<F>::write(get(static_cast<const T&>(c))); };
        desc.rules.clear();
        return FieldRules<T, F>(desc, [get](const Component& c) -> const F& { return get(static_cast<const T&>(c)); });
    }

    ComponentType& type_;
};

class TypeRegistry {
public:
    static TypeRegistry& get();

    /// Registers component type T under its scene-file name ("GameManager", "AudioSource").
    /// The same type under the same name again is a no-op; another type under a taken name is
    /// refused with a log line. True when the name stands for T afterwards.
    template <typename T> bool add(std::string name) {
        if (const ComponentType* known = find(name); known && known->type == typeid(T)) return true;
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->type = typeid(T);
        ComponentType* raw = type.get();
        type->create = [raw]() -> std::unique_ptr<Component> {
            auto c = std::make_unique<T>();
            setType(*c, raw);
            return c;
        };
        TypeInfo<T> info(*type);
        T::describe(info);
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    /// The registered type of a live component (by its dynamic type).
    const ComponentType* typeOf(const Component& c) const;
    std::vector<const ComponentType*> all() const;

private:
    bool insert(std::unique_ptr<ComponentType> type);
    static void setType(Component& c, const ComponentType* type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

/// Calls the named action of a component. False when the type has no such action.
bool callAction(Component& component, std::string_view action, const ActionArg& arg);

} // namespace nj
