// Reading designer fields from scene JSON. FieldCodec<T> knows how one field type is written in
// a scene file; modules add specialisations for their own types (meshes, clips, materials).
//
//   template <> struct FieldCodec<AudioClip*> {
//       static void read(const nlohmann::json& j, AudioClip*& out, FieldContext& ctx);
//       static nlohmann::json write(AudioClip* const& v);
//   };
//
// A bad value calls ctx.fail("expected ..."), which names the file and the JSON path and stops
// the load. References to objects ("#id") are resolved after the whole file is built.
// Codecs may run on the background loading thread: they must not touch the running scene.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Weak.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace nj {

class SceneObject;
class Component;

/// The argument of an action called by name: none, an int, a float or a string.
using ActionArg = std::variant<std::monostate, int, float, std::string>;

/// A broken scene, template or asset file: the message already names the file and the JSON path.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    /// The one form every content fault takes: "FILE: PATH: message", with "(top)" for an
    /// empty path (the document as a whole).
    SceneError(const std::string& file, const std::string& path, const std::string& message);
};

/// Parses the text of a content file (scene, template, asset); a syntax error throws SceneError
/// naming the file and the line and column of the fault.
nlohmann::json parseContentJson(const std::string& text, const std::string& file);

/// What a codec may ask of the scene reader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// Stops the load with "FILE: PATH: message".
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    /// Resolves "#id" once every object of the file exists; `apply` gets the object.
    /// An id that names nothing fails the load.
    virtual void resolveObject(const std::string& reference, std::function<void(SceneObject&)> apply) = 0;
    /// The object whose component is being read (bindings without a target call their own object).
    virtual SceneObject& self() = 0;
    /// Descends into a member or element for error paths.
    virtual void push(const std::string& part) = 0;
    virtual void pop() = 0;
};

/// The path part of element `index` of an array: "[3]".
inline std::string elementPath(std::size_t index) {
    // Built by appending: GCC 12 at -O3 misreads "[" + to_string(i) as an overlapping copy.
    std::string part = "[";
    part += std::to_string(index);
    part += ']';
    return part;
}

/// Scoped descent into `part` of the JSON path for error messages.
class FieldPath {
public:
    FieldPath(FieldContext& ctx, const std::string& part) : ctx_(ctx) { ctx_.push(part); }
    ~FieldPath() { ctx_.pop(); }
    FieldPath(const FieldPath&) = delete;
    FieldPath& operator=(const FieldPath&) = delete;

private:
    FieldContext& ctx_;
};

template <typename T, typename Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& out, FieldContext& ctx);
    static nlohmann::json write(const bool& v) { return v; }
};
template <> struct FieldCodec<int> {
    static void read(const nlohmann::json& j, int& out, FieldContext& ctx);
    static nlohmann::json write(const int& v) { return v; }
};
template <> struct FieldCodec<float> {
    static void read(const nlohmann::json& j, float& out, FieldContext& ctx);
    static nlohmann::json write(const float& v) { return v; }
};
template <> struct FieldCodec<double> {
    static void read(const nlohmann::json& j, double& out, FieldContext& ctx);
    static nlohmann::json write(const double& v) { return v; }
};
template <> struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& out, FieldContext& ctx);
    static nlohmann::json write(const std::string& v) { return v; }
};
template <> struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& out, FieldContext& ctx);
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& out, FieldContext& ctx);
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
/// Vec4 doubles as a colour: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Vec4> {
    static void read(const nlohmann::json& j, Vec4& out, FieldContext& ctx);
    static nlohmann::json write(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
/// Rotations are written as Euler angles in degrees [x, y, z] or a quaternion {"x","y","z","w"}.
template <> struct FieldCodec<Quat> {
    static void read(const nlohmann::json& j, Quat& out, FieldContext& ctx);
    static nlohmann::json write(const Quat& v);
};

template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        int v = 0;
        FieldCodec<int>::read(j, v, ctx);
        out = static_cast<E>(v);
    }
    static nlohmann::json write(const E& v) { return static_cast<int>(v); }
};

template <typename T> struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldPath at(ctx, elementPath(i));
            FieldCodec<T>::read(j[i], out[i], ctx);
        }
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

/// A list of exactly N entries: any other length fails "must hold exactly N entries, got M".
template <typename T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    static void read(const nlohmann::json& j, std::array<T, N>& out, FieldContext& ctx) {
        if (!j.is_array()) ctx.fail("expected an array");
        if (j.size() != N)
            ctx.fail("must hold exactly " + std::to_string(N) + " entries, got " + std::to_string(j.size()));
        for (std::size_t i = 0; i < N; ++i) {
            FieldPath at(ctx, elementPath(i));
            FieldCodec<T>::read(j[i], out[i], ctx);
        }
    }
    static nlohmann::json write(const std::array<T, N>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

/// References: "#id" names an object of the same file (or of an including file); null is none.
template <> struct FieldCodec<SceneObject*> {
    static void read(const nlohmann::json& j, SceneObject*& out, FieldContext& ctx);
    static nlohmann::json write(SceneObject* const& v);
};
template <> struct FieldCodec<Weak<SceneObject>> {
    static void read(const nlohmann::json& j, Weak<SceneObject>& out, FieldContext& ctx);
    static nlohmann::json write(const Weak<SceneObject>& v);
};

namespace detail {
void readComponentRef(const nlohmann::json& j, FieldContext& ctx, const char* typeName,
                      std::function<Component*(SceneObject&)> pick, std::function<void(Component*)> apply);
nlohmann::json writeComponentRef(const Component* c);
} // namespace detail

/// A component reference "#id": the first component of that type on the named object.
template <typename T> struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const nlohmann::json& j, T*& out, FieldContext& ctx) {
        out = nullptr;
        detail::readComponentRef(
            j, ctx, typeid(T).name(), [](auto& o) -> Component* { return o.template getComponent<T>(); },
            [&out](Component* c) { out = static_cast<T*>(c); });
    }
    static nlohmann::json write(T* const& v) { return detail::writeComponentRef(v); }
};
template <typename T> struct FieldCodec<Weak<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const nlohmann::json& j, Weak<T>& out, FieldContext& ctx) {
        out = nullptr;
        detail::readComponentRef(
            j, ctx, typeid(T).name(), [](auto& o) -> Component* { return o.template getComponent<T>(); },
            [&out](Component* c) { out = static_cast<T*>(c); });
    }
    static nlohmann::json write(const Weak<T>& v) { return detail::writeComponentRef(v.get()); }
};

} // namespace nj
