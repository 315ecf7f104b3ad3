/*
 * Converts JSON values to and from typed fields, failing the load with a message when a value has
 * the wrong kind, size or range. Numbers are read as the widest type first and narrowed only after
 * a range check. References to objects and components cannot be settled on the spot, as the object
 * may come later in the file; they are passed to resolveObject() with a callback that fills the
 * field. Writers give an object's name for a reference, or null.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/JsonErrorPath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <limits>

namespace nj {

// The message reads "file: path: message", with "(top)" when the error has no path inside the
// file.
SceneError::SceneError(const std::string& file, const std::string& path, const std::string& message)
    : std::runtime_error(file + ": " + (path.empty() ? "(top)" : path) + ": " + message) {}

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
    // parse_error derives from json::exception, so its handler must come first or the general one
    // would take syntax errors as well.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's message carries the line and column.
        throw SceneError(file, "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A value it cannot hold (a number beyond a double): the message names no place.
        throw SceneError(file, jsonErrorPath(text), e.what());
    }
}

namespace {

/// A double as a float; values a float cannot hold stop the load (converting them is undefined).
float checkedFloat(double v, FieldContext& ctx) {
    // The test is made on the double: 1e39 is finite there but above the largest float, about
    // 3.4e38, so it fails.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) ctx.fail("number out of range");
    return static_cast<float>(v);
}

// Writes n floats one after another from `out`, so the caller must provide that much room. The
// length must match exactly; both longer and shorter arrays fail.
void readFloats(const nlohmann::json& j, float* out, std::size_t n, FieldContext& ctx) {
    if (!j.is_array() || j.size() != n) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) ctx.fail("expected an array of " + std::to_string(n) + " numbers");
        out[i] = checkedFloat(j[i].get<double>(), ctx);
    }
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void FieldCodec<bool>::read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false");
    out = j.get<bool>();
}

void FieldCodec<int>::read(const nlohmann::json& j, int& out, FieldContext& ctx) {
    // Goes by how the number is written: 3 passes, 3.0 is a floating-point number in JSON and
    // fails.
    if (!j.is_number_integer()) ctx.fail("expected an integer");
    // Unsigned numbers past the signed range would wrap in get<long long>.
    if (j.is_number_unsigned() &&
        j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        ctx.fail("integer out of range");
    // The check above leaves only values that fit a long long, so this cannot wrap; very negative
    // numbers are still to be caught.
    const auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) ctx.fail("integer out of range");
    out = static_cast<int>(v);
}

void FieldCodec<float>::read(const nlohmann::json& j, float& out, FieldContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    out = checkedFloat(j.get<double>(), ctx);
}

void FieldCodec<double>::read(const nlohmann::json& j, double& out, FieldContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    out = j.get<double>();
}

void FieldCodec<std::string>::read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string");
    out = j.get<std::string>();
}

// Passing &out.x relies on the vector's components lying next to each other in memory, as they do
// in glm. The Vec3 and Vec4 readers do the same.
void FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& out, FieldContext& ctx) { readFloats(j, &out.x, 2, ctx); }

void FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& out, FieldContext& ctx) { readFloats(j, &out.x, 3, ctx); }

// Accepts a colour string, three numbers with the fourth component set to 1, or four numbers.
void FieldCodec<Vec4>::read(const nlohmann::json& j, Vec4& out, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Alpha starts at 1 and stays so for "#rrggbb", whose loop never reaches c[3].
        float c[4] = {0, 0, 0, 1};
        // Each step takes two digits, after the '#'. For "#ff8000", i = 0 gives 255 / 255 = 1, i =
        // 2 gives 128 / 255 = 0.502 and i = 4 gives 0; i = 6 runs only for the nine-character form
        // and fills the alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(c[0], c[1], c[2], c[3]);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        readFloats(j, &out.x, 3, ctx);
        out.w = 1;
        return;
    }
    // Anything else lands here too, so a number or a two-element array gets the error about 4
    // numbers.
    readFloats(j, &out.x, 4, ctx);
}

void FieldCodec<Quat>::read(const nlohmann::json& j, Quat& out, FieldContext& ctx) {
    if (j.is_object()) {
        for (const char* k : {"x", "y", "z", "w"})
            if (!j.contains(k) || !j[k].is_number()) ctx.fail("expected a quaternion {\"x\", \"y\", \"z\", \"w\"}");
        // glm's constructor takes w first, unlike the x, y, z, w order in the file.
        const Quat q(checkedFloat(j["w"].get<double>(), ctx), checkedFloat(j["x"].get<double>(), ctx),
                     checkedFloat(j["y"].get<double>(), ctx), checkedFloat(j["z"].get<double>(), ctx));
        // Normalising divides by the length, so one at or near zero would give meaningless or
        // non-finite components. Other lengths are accepted and scaled to 1.
        if (glm::length(q) < 1e-6f) ctx.fail("a rotation cannot be the zero quaternion");
        out = glm::normalize(q);
        return;
    }
    // The array form holds Euler angles, in the units and order of quatFromEuler().
    Vec3 euler;
    readFloats(j, &euler.x, 3, ctx);
    out = quatFromEuler(euler);
}

// Writes the three-angle form, which read() accepts, rather than the x, y, z, w object.
nlohmann::json FieldCodec<Quat>::write(const Quat& v) {
    const Vec3 e = eulerFromQuat(v);
    return {e.x, e.y, e.z};
}

void FieldCodec<SceneObject*>::read(const nlohmann::json& j, SceneObject*& out, FieldContext& ctx) {
    // The field is null until the reference is resolved, and stays null for a JSON null.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("expected an object reference \"#id\" or null");
    // The callback writes through a reference to the field, so the field must not move or be freed
    // before it has run.
    ctx.resolveObject(j.get<std::string>(), [&out](SceneObject& o) { out = &o; });
}

nlohmann::json FieldCodec<SceneObject*>::write(SceneObject* const& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
}

// Works like the raw pointer above, but the field ends up holding a Weak, so later users can test
// whether the object still exists.
void FieldCodec<Weak<SceneObject>>::read(const nlohmann::json& j, Weak<SceneObject>& out, FieldContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("expected an object reference \"#id\" or null");
    ctx.resolveObject(j.get<std::string>(), [&out](SceneObject& o) { out = &o; });
}

nlohmann::json FieldCodec<Weak<SceneObject>>::write(const Weak<SceneObject>& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json();
}

namespace detail {

// The shared part of reading a component reference: `pick` finds the component on the resolved
// object and `apply` stores it, so this code needs no knowledge of the concrete type.
void readComponentRef(const nlohmann::json& j, FieldContext& ctx, const char* typeName,
                      std::function<Component*(SceneObject&)> pick, std::function<void(Component*)> apply) {
    // On null `apply` is not called, so the field keeps the value it had.
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("expected a component reference \"#id\" or null");
    const std::string ref = j.get<std::string>();
    // The check that the object carries the component waits until the whole file is built.
    ctx.resolveObject(ref, [&ctx, ref, typeName, pick = std::move(pick), apply = std::move(apply)](SceneObject& o) {
        Component* c = pick(o);
        if (!c) {
            // The search serves the error message only: it turns the C++ type name into the
            // registered name, the one scene files use. A type not in the registry gets the
            // general wording.
            const ComponentType* t = nullptr;
            for (const ComponentType* k : TypeRegistry::get().all())
                if (std::string_view(k->type.name()) == typeName) t = k;
            ctx.fail(ref + " has no component " + (t ? t->name : std::string("of the expected type")));
        }
        apply(c);
    });
}

// Only the object's name is written; which component is meant follows from the type of the field
// when it is read.
nlohmann::json writeComponentRef(const Component* c) {
    return c ? nlohmann::json(c->object().name()) : nlohmann::json();
}

} // namespace detail

} // namespace nj
