#include "engine/scene/SceneReader.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonErrorPath.h"

#include <deque>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>

namespace nj {
namespace {

constexpr int maxTemplateDepth = 16;
constexpr int maxObjectDepth = 256;       ///< children within children; deeper files are refused
constexpr long maxObjectsPerBuild = 200000; ///< templates included many times over are refused

/// The ids one file can see: its own, those its included templates export, and its includer's.
struct Scope {
    Scope* parent = nullptr;
    std::map<std::string, SceneObject*, std::less<>> own;
    std::map<std::string, SceneObject*, std::less<>> exported;
    std::set<std::string, std::less<>> clashed;
};

struct PendingRef {
    const Component* component; ///< whose field asked (a later read of that field replaces it)
    std::string field;
    Scope* scope;
    std::string reference;
    std::function<void(SceneObject&)> apply;
    std::string file;
    std::vector<std::string> path;
    SceneObject* self;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Builds one scene or one template instance; FieldContext for the codecs of its fields.
class Builder final : public FieldContext {
public:
    explicit Builder(SceneReader& reader) : reader_(reader) {}

    [[noreturn]] void fail(const std::string& message) override {
        throw SceneError(file_ + ": " + pathText() + ": " + message);
    }

    void resolveObject(const std::string& reference, std::function<void(SceneObject&)> apply) override {
        if (reference.size() < 2 || reference[0] != '#') fail("expected a reference \"#id\", got \"" + reference + "\"");
        pending_.push_back({component_, field_, scope_, reference, std::move(apply), file_, path_, self_});
    }

    SceneObject& self() override { return *self_; }
    void push(const std::string& part) override { path_.push_back(part); }
    void pop() override { path_.pop_back(); }

    void beginFile(std::string file) {
        file_ = std::move(file);
        path_.clear();
        scopes_.emplace_back();
        scope_ = &scopes_.back();
    }

    std::unique_ptr<SceneObject> object(const nlohmann::json& j) {
        if (!j.is_object()) fail("expected an object");
        if (objectDepth_ >= maxObjectDepth) fail("objects nest too deeply (over " + std::to_string(maxObjectDepth) + " levels)");
        if (++objectCount_ > maxObjectsPerBuild) fail("too many objects (over " + std::to_string(maxObjectsPerBuild) + ")");
        struct Depth {
            int& d;
            explicit Depth(int& depth) : d(depth) { ++d; }
            ~Depth() { --d; }
        } depth(objectDepth_);
        allowOnly(j, {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children",
                      "template", "overrides"});
        std::unique_ptr<SceneObject> o;
        if (j.contains("template")) {
            FieldPath at(*this, "template");
            o = instance(text(j["template"]));
        } else {
            o = std::make_unique<SceneObject>();
        }
        // Each key given overrides what a template set up.
        std::string textValue;
        if (optional(j, "name", textValue)) o->setName(textValue);
        if (optional(j, "tag", textValue)) o->setTag(textValue);
        bool on = true;
        if (optional(j, "active", on)) o->setActive(on);
        Transform& t = o->transform();
        Vec3 v;
        Quat q;
        if (optional(j, "position", v)) t.setLocalPosition(v);
        if (optional(j, "rotation", q)) t.setLocalRotation(q);
        if (optional(j, "scale", v)) t.setLocalScale(v);
        if (j.contains("id")) {
            FieldPath at(*this, "id");
            declare(text(j["id"]), *o);
        }
        if (j.contains("components")) {
            FieldPath at(*this, "components");
            const auto& list = j["components"];
            if (!list.is_array()) fail("expected an array");
            for (std::size_t i = 0; i < list.size(); ++i) {
                FieldPath item(*this, "[" + std::to_string(i) + "]");
                component(*o, list[i]);
            }
        }
        if (j.contains("children")) {
            FieldPath at(*this, "children");
            const auto& list = j["children"];
            if (!list.is_array()) fail("expected an array");
            for (std::size_t i = 0; i < list.size(); ++i) {
                FieldPath item(*this, "[" + std::to_string(i) + "]");
                o->addChild(object(list[i]));
            }
        }
        if (j.contains("overrides")) {
            FieldPath at(*this, "overrides");
            overrides(*o, j["overrides"]);
        }
        return o;
    }

    /// A template built in a scope of its own, whose ids are then shown to the includer.
    std::unique_ptr<SceneObject> instance(const std::string& templatePath) {
        if (depth_ >= maxTemplateDepth) fail("templates nest too deeply (does \"" + templatePath + "\" include itself?)");
        const std::string resource = "templates/" + templatePath + ".json";
        if (!Content::resolve(resource)) fail("no template \"" + templatePath + "\"");
        const nlohmann::json& doc = reader_.document(resource);

        // Enter the template's file; the guard restores the includer's place even when a
        // fault unwinds through here, so outer FieldPaths pop what they pushed.
        struct Restore {
            Builder& b;
            std::string file;
            std::vector<std::string> path;
            Scope* scope;
            SceneObject* self;
            ~Restore() {
                b.file_ = std::move(file);
                b.path_ = std::move(path);
                b.scope_ = scope;
                b.self_ = self;
                --b.depth_;
            }
        } restore{*this, file_, path_, scope_, self_};
        Scope* outer = scope_;
        file_ = resource;
        path_.clear();
        scopes_.emplace_back();
        Scope* inner = &scopes_.back();
        inner->parent = outer;
        scope_ = inner;
        ++depth_;
        std::unique_ptr<SceneObject> o = object(doc);
        exportIds(*inner, *outer);
        return o;
    }

    void resolveAll() {
        for (PendingRef& p : pending_) {
            file_ = p.file;
            path_ = p.path;
            self_ = p.self;
            p.apply(lookup(*p.scope, p.reference));
        }
        pending_.clear();
    }

    void allowOnly(const nlohmann::json& j, std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) {
                FieldPath at(*this, key);
                fail("unknown key");
            }
        }
    }

    /// Reads `key` of `j` into `out` when present; true when it was.
    template <typename T> bool optional(const nlohmann::json& j, const char* key, T& out) {
        if (!j.contains(key)) return false;
        FieldPath at(*this, key);
        FieldCodec<T>::read(j[key], out, *this);
        return true;
    }

    std::string text(const nlohmann::json& j) {
        std::string s;
        FieldCodec<std::string>::read(j, s, *this);
        return s;
    }

private:
    std::string pathText() const {
        std::string out;
        for (const std::string& part : path_) {
            if (part.empty()) continue;
            if (!out.empty() && part[0] != '[' && part[0] != '.') out += '.';
            out += part;
        }
        return out.empty() ? "(top)" : out;
    }

    void declare(const std::string& id, SceneObject& o) {
        if (id.empty()) fail("an id cannot be empty");
        if (scope_->own.contains(id)) fail("duplicate id \"" + id + "\"");
        scope_->own[id] = &o;
    }

    static void exportIds(const Scope& inner, Scope& outer) {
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

    SceneObject& lookup(const Scope& from, const std::string& reference) {
        const std::string_view id = std::string_view(reference).substr(1);
        for (const Scope* s = &from; s; s = s->parent) {
            if (auto it = s->own.find(id); it != s->own.end()) return *it->second;
            if (s->clashed.contains(id)) fail(reference + " is ambiguous: several included templates declare it");
            if (auto it = s->exported.find(id); it != s->exported.end()) return *it->second;
        }
        fail(reference + " names nothing");
    }

    void component(SceneObject& o, const nlohmann::json& j) {
        if (!j.is_object()) fail("expected a component {\"type\", \"fields\"}");
        allowOnly(j, {"type", "enabled", "fields"});
        if (!j.contains("type")) fail("a component needs a \"type\"");
        std::string typeName;
        {
            FieldPath at(*this, "type");
            typeName = text(j["type"]);
        }
        const ComponentType* type = TypeRegistry::get().find(typeName);
        if (!type) {
            FieldPath at(*this, "type");
            fail("unknown type " + typeName);
        }
        Component& c = o.addComponent(type->create());
        if (j.contains("enabled")) {
            FieldPath at(*this, "enabled");
            bool on = true;
            FieldCodec<bool>::read(j["enabled"], on, *this);
            c.setEnabled(on);
        }
        if (j.contains("fields")) {
            FieldPath at(*this, "fields");
            fields(o, c, *type, j["fields"]);
        }
    }

    void fields(SceneObject& o, Component& c, const ComponentType& type, const nlohmann::json& j) {
        if (!j.is_object()) fail("expected an object of fields");
        self_ = &o;
        for (const auto& [key, value] : j.items()) {
            FieldPath at(*this, key);
            auto it = type.fields.find(key);
            if (it == type.fields.end()) fail("unknown field of " + type.name);
            // An override reads the field again: references the earlier value still waits on
            // point into storage this read replaces.
            std::erase_if(pending_, [&](const PendingRef& p) { return p.component == &c && p.field == key; });
            component_ = &c;
            field_ = key;
            it->second.read(c, value, *this);
            component_ = nullptr;
            field_.clear();
        }
    }

    void overrides(SceneObject& root, const nlohmann::json& j) {
        if (!j.is_object()) fail("expected {\"Type\" or \"Child/Path:Type\": { fields }}");
        for (const auto& [key, value] : j.items()) {
            FieldPath at(*this, key);
            const std::size_t colon = key.rfind(':');
            SceneObject* target = &root;
            std::string typeName = key;
            if (colon != std::string::npos) {
                target = root.findChild(key.substr(0, colon));
                typeName = key.substr(colon + 1);
                if (!target) fail("no child \"" + key.substr(0, colon) + "\" to override");
            }
            const ComponentType* type = TypeRegistry::get().find(typeName);
            if (!type) fail("unknown type " + typeName);
            Component* c = nullptr;
            for (const auto& candidate : target->components())
                if (TypeRegistry::get().typeOf(*candidate) == type) {
                    c = candidate.get();
                    break;
                }
            if (!c) fail("\"" + target->name() + "\" has no " + typeName + " to override");
            fields(*target, *c, *type, value);
        }
    }

    SceneReader& reader_;
    std::string file_;
    std::vector<std::string> path_;
    std::deque<Scope> scopes_;
    Scope* scope_ = nullptr;
    SceneObject* self_ = nullptr;
    std::vector<PendingRef> pending_;
    const Component* component_ = nullptr; ///< the component whose field is being read
    std::string field_;
    int depth_ = 0;       ///< templates within templates
    int objectDepth_ = 0; ///< objects within objects
    long objectCount_ = 0;
};

std::unique_ptr<Scene> buildFromDocument(SceneReader& reader, const nlohmann::json& doc, const std::string& file,
                                         const std::string& name, int buildIndex) {
    Builder b(reader);
    b.beginFile(file);
    if (!doc.is_object()) b.fail("expected a scene object {\"objects\": [...]}");
    b.allowOnly(doc, {"include", "environment", "objects"});
    auto scene = std::make_unique<Scene>(name, buildIndex);
    if (doc.contains("include")) {
        FieldPath at(b, "include");
        const auto& list = doc["include"];
        if (!list.is_array()) b.fail("expected an array of template paths");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldPath item(b, "[" + std::to_string(i) + "]");
            scene->addRoot(b.instance(b.text(list[i])));
        }
    }
    if (doc.contains("environment")) {
        FieldPath at(b, "environment");
        if (!doc["environment"].is_object()) b.fail("expected an object");
        scene->setEnvironment(doc["environment"]);
    }
    if (doc.contains("objects")) {
        FieldPath at(b, "objects");
        const auto& list = doc["objects"];
        if (!list.is_array()) b.fail("expected an array of objects");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldPath item(b, "[" + std::to_string(i) + "]");
            scene->addRoot(b.object(list[i]));
        }
    }
    b.resolveAll();
    return scene;
}

} // namespace

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's message carries the line and column.
        throw SceneError(file + ": (top): " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A value it cannot hold (a number beyond a double): the message names no place.
        throw SceneError(file + ": " + jsonErrorPath(text) + ": " + e.what());
    }
}

SceneReader::SceneReader() {
    const std::string file = "build.json";
    const auto path = Content::resolve(file);
    if (!path) throw SceneError(file + ": (top): file not found in the content directories");
    const nlohmann::json doc = parseContentJson(readFile(*path), file);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw SceneError(file + ": (top): expected {\"scenes\": [\"Splash\", ...]}");
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& s = doc["scenes"][i];
        if (!s.is_string()) throw SceneError(file + ": scenes[" + std::to_string(i) + "]: expected a scene name");
        buildOrder_.push_back(s.get<std::string>());
    }
    if (buildOrder_.empty()) throw SceneError(file + ": scenes: the build order is empty");
}

const nlohmann::json& SceneReader::document(const std::string& resourcePath) {
    std::lock_guard lock(cacheMutex_);
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    const auto path = Content::resolve(resourcePath);
    if (!path) throw SceneError(resourcePath + ": (top): file not found in the content directories");
    return cache_.emplace(resourcePath, parseContentJson(readFile(*path), resourcePath)).first->second;
}

std::unique_ptr<Scene> SceneReader::buildScene(const std::string& name, int buildIndex) {
    const std::string resource = "scenes/" + name + ".json";
    // Scenes are read afresh on every load: they are built once per load anyway.
    const auto path = Content::resolve(resource);
    if (!path) throw SceneError(resource + ": (top): no scene \"" + name + "\"");
    const nlohmann::json doc = parseContentJson(readFile(*path), resource);
    return buildFromDocument(*this, doc, resource, name, buildIndex);
}

std::unique_ptr<Scene> SceneReader::buildSceneFromText(const std::string& text, const std::string& file,
                                                       int buildIndex) {
    const nlohmann::json doc = parseContentJson(text, file);
    std::string name = std::filesystem::path(file).stem().string();
    return buildFromDocument(*this, doc, file, name, buildIndex);
}

std::unique_ptr<SceneObject> SceneReader::buildTemplate(std::string_view path) {
    Builder b(*this);
    b.beginFile("(instantiate)");
    std::unique_ptr<SceneObject> o = b.instance(std::string(path));
    b.resolveAll();
    return o;
}

} // namespace nj
