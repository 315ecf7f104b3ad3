/*
 * Turns JSON into meshes, materials and textures, and back into JSON. A mesh or material name is
 * first made into a full content path, which is both the file to open and the key of a cache, so
 * later requests get the same object. Inline JSON goes through the same readers as file contents;
 * the FieldContext passed along decides how a fault is reported. The codecs at the end serve
 * fields: they take null, a name or an inline description, and write back the name or description
 * an asset came from where it has one.
 */
#include "engine/render/AssetFiles.h"

#include "engine/core/Content.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Primitives.h"
#include "engine/render/TexturePatterns.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace nj {
namespace {

// Gives every spelling of a name one form, so "Red", "Red.json" and "Materials/Red" all become
// "Materials/Red.json" and share one cache entry.
std::string assetPath(std::string_view name, const char* folder) {
    std::string path(name);
    const std::string prefix = std::string(folder) + "/";
    if (!path.starts_with(prefix)) path = prefix + path;
    if (!path.ends_with(".json")) path += ".json";
    return path;
}

nlohmann::json readJsonFile(const std::string& path) {
    const auto file = Content::resolve(path);
    if (!file) throw SceneError(path + ": no such file in the content folders");
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return parseContentJson(text.str(), path);
}

// Shares loaded assets by key. Nothing removes entries, so the map's shared_ptr keeps each asset
// alive as long as the cache itself.
template <typename T> struct FileCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<T>, std::less<>> byPath;

    template <typename Load> std::shared_ptr<T> get(const std::string& path, Load load) {
        {
            std::lock_guard lock(mutex);
            if (auto it = byPath.find(path); it != byPath.end()) return it->second;
        }
        // The mutex is not recursive, so a load that asks this same cache for another asset must
        // not run under it. If the load throws, the map is unchanged and the next request tries
        // again.
        std::shared_ptr<T> made = load(); // outside the lock: a material loads its texture
        std::lock_guard lock(mutex);
        // Two threads can miss together and both load. emplace keeps whichever entry got in first
        // and returns that one, so both callers end up with the same object and the later copy is
        // dropped.
        return byPath.emplace(path, std::move(made)).first->second;
    }
};

// Reads a flat array whose length must be a multiple of group: with group 3, seven numbers fail
// and six pass. A missing key gives an empty vector, the same as an empty array, so callers treat
// both as "not supplied".
template <typename T>
std::vector<T> numbers(const nlohmann::json& j, const char* key, std::size_t group, FieldContext& ctx) {
    std::vector<T> out;
    if (!j.contains(key)) return out;
    FieldPath at(ctx, key);
    const auto& a = j[key];
    if (!a.is_array() || a.size() % group != 0)
        ctx.fail("expected an array of numbers in groups of " + std::to_string(group));
    out.reserve(a.size());
    for (const auto& v : a) {
        if (!v.is_number()) ctx.fail("expected numbers only");
        // Applies to the index type only. A value written as 3.0 is a floating-point number in
        // JSON terms and is refused, though it is whole.
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer() || v.get<long long>() < 0)
                ctx.fail("expected vertex indices (whole numbers >= 0)");
        }
        out.push_back(v.get<T>());
    }
    return out;
}

// Builds a mesh from flat arrays. The array lengths and every index are checked before the
// vertices are assembled, so the loops below can index without bounds checks.
MeshPtr readVertexArrays(const nlohmann::json& j, FieldContext& ctx) {
    for (const auto& [key, value] : j.items())
        if (key != "positions" && key != "normals" && key != "uvs" && key != "triangles")
            ctx.fail("unknown key \"" + key + "\" in a mesh");
    const auto flat = numbers<float>(j, "positions", 3, ctx);
    const auto flatNormals = numbers<float>(j, "normals", 3, ctx);
    const auto flatUvs = numbers<float>(j, "uvs", 2, ctx);
    auto indices = numbers<std::uint32_t>(j, "triangles", 3, ctx);
    // Twelve position numbers give n = 4: normals then need 12 numbers, uvs need 8, and triangles
    // may name vertices 0 to 3. Without positions n is 0, so any index fails.
    const std::size_t n = flat.size() / 3;
    if (!flatNormals.empty() && flatNormals.size() != flat.size())
        ctx.fail("\"normals\" must have one entry per position");
    if (!flatUvs.empty() && flatUvs.size() / 2 != n) ctx.fail("\"uvs\" must have one entry per position");
    for (auto i : indices)
        if (i >= n) ctx.fail("\"triangles\" names vertex " + std::to_string(i) + " of " + std::to_string(n));
    // nrm and uv stay empty when the file leaves them out, while p is sized up front and filled by
    // index.
    std::vector<Vec3> p(n), nrm;
    std::vector<Vec2> uv;
    for (std::size_t i = 0; i < n; ++i) p[i] = {flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]};
    for (std::size_t i = 0; i < flatNormals.size() / 3; ++i)
        nrm.push_back({flatNormals[3 * i], flatNormals[3 * i + 1], flatNormals[3 * i + 2]});
    for (std::size_t i = 0; i < flatUvs.size() / 2; ++i) uv.push_back({flatUvs[2 * i], flatUvs[2 * i + 1]});
    auto m = std::make_shared<Mesh>();
    m->set(std::move(p), std::move(nrm), std::move(uv), std::move(indices));
    return m;
}

FileCache<Mesh>& meshCache() {
    static FileCache<Mesh> c;
    return c;
}
// Separate from meshCache because the keys here are JSON text rather than file paths.
FileCache<Mesh>& primitiveCache() {
    static FileCache<Mesh> c;
    return c;
}
FileCache<Material>& materialCache() {
    static FileCache<Material> c;
    return c;
}

Color readColor(const nlohmann::json& j, const char* key, Color fallback, FieldContext& ctx) {
    if (!j.contains(key)) return fallback;
    FieldPath at(ctx, key);
    Vec4 c = fallback;
    FieldCodec<Vec4>::read(j[key], c, ctx);
    return c;
}

float readFloat(const nlohmann::json& j, const char* key, float fallback, float lo, float hi, FieldContext& ctx) {
    if (!j.contains(key)) return fallback;
    FieldPath at(ctx, key);
    float v = fallback;
    FieldCodec<float>::read(j[key], v, ctx);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(v >= lo && v <= hi)) ctx.fail("must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128,
// written "80". The buffer holds exactly "#", eight digits and the terminator.
std::string hex(const Color& c) {
    char buf[10];
    auto byte = [](float f) { return int(glm::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

} // namespace

// Joins the pushed parts into the JSON path. push puts a dot before every part but the first, so
// "sky" then "top" reads "sky.top".
void AssetFileContext::fail(const std::string& message) {
    std::string path;
    for (const auto& p : path_) path += p;
    throw SceneError(file_, path, message);
}
// Refuses at once; the callback is never stored or called.
void AssetFileContext::resolveObject(const std::string& reference, std::function<void(SceneObject&)>) {
    fail("\"" + reference + "\": asset files cannot name scene objects");
}
void AssetFileContext::whenBuilt(std::function<void(SceneObject&, FieldContext&)>) {
    fail("asset files hold no scene objects");
}
SceneObject& AssetFileContext::self() { throw SceneError(file_ + ": asset files have no scene object"); }
void AssetFileContext::push(const std::string& part) { path_.push_back(path_.empty() ? part : "." + part); }
void AssetFileContext::pop() { path_.pop_back(); }

MeshPtr AssetFiles::mesh(std::string_view name) {
    const std::string path = assetPath(name, "Meshes");
    // The loader runs only on a miss. Its context carries the full path, so faults in the contents
    // name this file and not the scene that asked for it.
    return meshCache().get(path, [&] {
        AssetFileContext ctx(path);
        MeshPtr m = readMesh(readJsonFile(path), ctx);
        m->setName(path);
        m->setSource(std::string(name));
        return m;
    });
}

MaterialPtr AssetFiles::material(std::string_view name) {
    const std::string path = assetPath(name, "Materials");
    return materialCache().get(path, [&] {
        AssetFileContext ctx(path);
        auto m = std::make_shared<Material>();
        readMaterial(readJsonFile(path), *m, ctx);
        m->name = path;
        // A non-empty file is what makes the material codec write a name instead of the full
        // description. The spelling kept is that of the request that loaded it.
        m->file = std::string(name);
        return m;
    });
}

MeshPtr AssetFiles::primitive(const nlohmann::json& description, FieldContext& ctx) {
    PrimitiveSpec parsed;
    std::string error;
    // Parsed before the cache lookup, so a bad description is reported at the caller's own JSON
    // path and never reaches the cache.
    if (!parsePrimitiveSpec(description, parsed, error)) ctx.fail(error);
    // The key is the description's JSON text. nlohmann::json keeps object keys sorted, so the
    // order in which they were written does not matter, but 2 and 2.0 give different keys and
    // separate meshes.
    return primitiveCache().get(description.dump(), [&] {
        MeshPtr m = primitives::build(parsed);
        m->setSource(description);
        return m;
    });
}

MeshPtr AssetFiles::readMesh(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        // A fault in the named file is caught and raised again through ctx, so the message also
        // says where the name was used.
        try {
            return mesh(j.get<std::string>());
        } catch (const SceneError& e) {
            ctx.fail(std::string("mesh: ") + e.what());
        }
    }
    if (!j.is_object()) ctx.fail("expected a mesh file name or {\"primitive\": ...}");
    if (j.contains("primitive")) return primitive(j, ctx);
    return readVertexArrays(j, ctx);
}

// Overwrites only what the JSON mentions; absent keys keep the value m already has. A fault can
// leave m half filled, which is why the callers here pass a new material and hand it on only after
// this returns.
void AssetFiles::readMaterial(const nlohmann::json& j, Material& m, FieldContext& ctx) {
    static const char* keys[] = {"color",    "texture", "offset",   "scale",       "shading",
                                 "specular", "gloss",   "emission", "transparent", "sky"};
    if (!j.is_object()) ctx.fail("expected a material name or {\"color\": ...}");
    // Checked before anything is read, so a misspelt key is an error instead of a silently kept
    // default.
    for (const auto& item : j.items())
        if (const std::string& key = item.key();
            std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) == std::end(keys))
            ctx.fail("unknown key \"" + key + "\" in a material");
    m.color = readColor(j, "color", m.color, ctx);
    if (j.contains("texture")) {
        FieldPath at(ctx, "texture");
        FieldCodec<TexturePtr>::read(j["texture"], m.texture, ctx);
    }
    Vec2 v = m.mainTextureOffset();
    if (j.contains("offset")) {
        FieldPath at(ctx, "offset");
        FieldCodec<Vec2>::read(j["offset"], v, ctx);
    }
    m.setMainTextureOffset(v);
    v = m.mainTextureScale();
    if (j.contains("scale")) {
        FieldPath at(ctx, "scale");
        FieldCodec<Vec2>::read(j["scale"], v, ctx);
    }
    m.setMainTextureScale(v);
    if (j.contains("shading")) {
        FieldPath at(ctx, "shading");
        const auto& s = j["shading"];
        if (s == "lit")
            m.shading = Shading::Lit;
        else if (s == "unlit")
            m.shading = Shading::Unlit;
        else if (s == "sky")
            m.shading = Shading::Sky;
        else
            ctx.fail("expected \"lit\", \"unlit\" or \"sky\"");
    }
    m.specular = readFloat(j, "specular", m.specular, 0, 1, ctx);
    m.gloss = readFloat(j, "gloss", m.gloss, 1, 512, ctx);
    // Emission has no alpha: it is widened with 1 to use the colour reader, and the fourth
    // component is dropped afterwards.
    m.emission = Vec3(readColor(j, "emission", Color(m.emission, 1), ctx));
    if (j.contains("transparent")) {
        FieldPath at(ctx, "transparent");
        FieldCodec<bool>::read(j["transparent"], m.transparent, ctx);
    }
    if (j.contains("sky")) {
        FieldPath at(ctx, "sky");
        const auto& s = j["sky"];
        if (!s.is_object()) ctx.fail("expected {\"top\", \"horizon\", \"ground\", \"sunSize\", \"sunGlow\"}");
        for (const auto& [key, value] : s.items())
            if (key != "top" && key != "horizon" && key != "ground" && key != "sunSize" && key != "sunGlow" &&
                key != "clouds")
                ctx.fail("unknown key \"" + key + "\" in a sky");
        m.sky.top = readColor(s, "top", m.sky.top, ctx);
        m.sky.horizon = readColor(s, "horizon", m.sky.horizon, ctx);
        m.sky.ground = readColor(s, "ground", m.sky.ground, ctx);
        m.sky.sunSize = readFloat(s, "sunSize", m.sky.sunSize, 0, 0.3f, ctx);
        m.sky.sunGlow = readFloat(s, "sunGlow", m.sky.sunGlow, 0, 4, ctx);
        m.sky.clouds = readFloat(s, "clouds", m.sky.clouds, 0, 1, ctx);
    }
}

// Writes the settings out in full, defaults included, in the form readMaterial accepts.
nlohmann::json AssetFiles::writeMaterial(const Material& m) {
    nlohmann::json j;
    j["color"] = hex(m.color);
    // A texture without a recorded source has nothing to be named by, so the key is left out.
    if (m.texture && !m.texture->source().is_null()) j["texture"] = m.texture->source();
    j["offset"] = {m.mainTextureOffset().x, m.mainTextureOffset().y};
    j["scale"] = {m.mainTextureScale().x, m.mainTextureScale().y};
    j["shading"] = m.shading == Shading::Lit ? "lit" : m.shading == Shading::Unlit ? "unlit" : "sky";
    j["specular"] = m.specular;
    j["gloss"] = m.gloss;
    j["emission"] = hex(Color(m.emission, 1));
    j["transparent"] = m.transparent;
    // Pairs that each start with a string make nlohmann::json build an object here, whereas the
    // two plain numbers of "offset" make an array.
    if (m.shading == Shading::Sky)
        j["sky"] = {{"top", hex(m.sky.top)},    {"horizon", hex(m.sky.horizon)}, {"ground", hex(m.sky.ground)},
                    {"sunSize", m.sky.sunSize}, {"sunGlow", m.sky.sunGlow},      {"clouds", m.sky.clouds}};
    return j;
}

void FieldCodec<MeshPtr>::read(const nlohmann::json& j, MeshPtr& out, FieldContext& ctx) {
    out = j.is_null() ? nullptr : AssetFiles::readMesh(j, ctx);
}
nlohmann::json FieldCodec<MeshPtr>::write(const MeshPtr& v) { return v ? v->source() : nullptr; }

void FieldCodec<MaterialPtr>::read(const nlohmann::json& j, MaterialPtr& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_string()) {
        try {
            out = AssetFiles::material(j.get<std::string>());
        } catch (const SceneError& e) {
            ctx.fail(std::string("material: ") + e.what());
        }
    } else {
        // Each inline description makes its own material outside the cache, so two identical ones
        // are not shared.
        auto m = std::make_shared<Material>();
        AssetFiles::readMaterial(j, *m, ctx);
        out = std::move(m);
    }
}
nlohmann::json FieldCodec<MaterialPtr>::write(const MaterialPtr& v) {
    if (!v) return nullptr;
    if (!v->file.empty()) return v->file;
    return AssetFiles::writeMaterial(*v);
}

void FieldCodec<TexturePtr>::read(const nlohmann::json& j, TexturePtr& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_object()) {
        std::string error;
        // A null result signals a bad pattern, with the reason in error.
        out = patternTexture(j, error);
        if (!out) ctx.fail(error);
        return;
    }
    if (!j.is_string()) ctx.fail("expected a texture file name or {\"pattern\": ...}");
    out = Texture::load(j.get<std::string>());
    if (!out) ctx.fail("texture \"" + j.get<std::string>() + "\" is missing or does not decode");
}
nlohmann::json FieldCodec<TexturePtr>::write(const TexturePtr& v) { return v ? v->source() : nullptr; }

} // namespace nj
