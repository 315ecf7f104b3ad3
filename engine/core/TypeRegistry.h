// The type registry: every component type says once, by name, which fields a scene file may
// set and which actions buttons, animation events and delayed calls may invoke. The scene
// reader and the bindings use only this description.
//
//   class GameManager : public Component {
//       static void describe(TypeInfo<GameManager>& t) {
//           t.field("coinsWinOnPlay", &GameManager::coinsWinOnPlay);
//           t.action("TaptoPlay", &GameManager::TaptoPlay);
//       }
//   };
//   NJ_REGISTER_COMPONENT(GameManager);   // in GameManager.cpp
//
// Actions take no argument or one int, float, bool or string, and return void or a Routine
// (which is then started on the component).
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace nj {

struct FieldDesc {
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

struct ActionDesc {
    std::function<void(Component&, const ActionArg&)> call;
    bool takesArgument = false;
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
} // namespace detail

template <typename T> class TypeInfo {
public:
    explicit TypeInfo(ComponentType& type) : type_(type) {}

    /// A designer field. Members of base classes are accepted too.
    template <typename F, typename C>
        requires std::is_base_of_v<C, T>
    TypeInfo& field(std::string name, F C::*member) {
        type_.fields[std::move(name)] = FieldDesc{
            [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); }};
        return *this;
    }

    /// An action callable by name.
    template <typename R, typename C, typename... A>
        requires std::is_base_of_v<C, T> && (sizeof...(A) <= 1)
    TypeInfo& action(std::string name, R (C::*fn)(A...)) {
        type_.actions[std::move(name)] = ActionDesc{
            [fn](Component& c, const ActionArg& arg) {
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
            },
            sizeof...(A) == 1};
        return *this;
    }

private:
    ComponentType& type_;
};

class TypeRegistry {
public:
    static TypeRegistry& get();

    template <typename T> bool add(std::string name) {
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

#define NJ_CONCAT_INNER(a, b) a##b
#define NJ_CONCAT(a, b) NJ_CONCAT_INNER(a, b)
/// Registers a component type under a scene-file name ("GameManager", "AudioSource").
#define NJ_REGISTER_COMPONENT_NAMED(Type, Name) \
    [[maybe_unused]] static const bool NJ_CONCAT(nj_registered_, __LINE__) = ::nj::TypeRegistry::get().add<Type>(Name)
#define NJ_REGISTER_COMPONENT(Type) NJ_REGISTER_COMPONENT_NAMED(Type, #Type)
