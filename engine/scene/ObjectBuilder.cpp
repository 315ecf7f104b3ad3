/*
 * Turns the JSON of a scene or template into objects in two steps. A recursive walk (object(),
 * component(), fields(), instance()) creates everything and queues "#id" references and
 * whenBuilt() checks in ids_; resolveAll() settles them once the whole tree exists. The walk's
 * position lives in shared members (file_, path_, scope_, self_), which fail() reads, so each
 * descent must set them and put them back. beginFile() has to run first, because scope_ is null
 * until then.
 */
#include "engine/scene/ObjectBuilder.h"

#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"

namespace nj {
namespace {

// A template that includes itself would recurse without end; this limit turns that into an error.
constexpr int maxTemplateDepth = 16;
constexpr int maxObjectDepth = 256;         ///< children within children; deeper files are refused
// The depth limits do not bound breadth: if each object had 10 children, the sixth level down
// would already hold 1,000,000.
constexpr long maxObjectsPerBuild = 200000; ///< templates included many times over are refused

} // namespace

// Reports the place held at the moment of the call, so descend into a value before checking it.
void ObjectBuilder::fail(const std::string& message) { throw SceneError(file_, pathText(), message); }

// A lone "#" is refused as well, since it names nothing. The callback is queued rather than run,
// because the target may not be built yet.
void ObjectBuilder::resolveObject(const std::string& reference, std::function<void(SceneObject&)> apply) {
    if (reference.size() < 2 || reference[0] != '#') fail("expected a reference \"#id\", got \"" + reference + "\"");
    // File, path and object are copied, as the walk will have moved on by the time the reference
    // is settled. component_ and field_ label the entry so that fields() can drop it.
    ids_.defer(component_, field_, *scope_, reference, {file_, path_, self_}, std::move(apply));
}

// Shares the queue of the references but names none. Capturing `this` works because the queue is a
// member of this builder.
void ObjectBuilder::whenBuilt(std::function<void(SceneObject&, FieldContext&)> check) {
    ids_.defer(component_, field_, *scope_, {}, {file_, path_, self_},
               [this, check = std::move(check)](SceneObject& self) { check(self, *this); });
}

void ObjectBuilder::beginFile(std::string file) {
    file_ = std::move(file);
    path_.clear();
    scope_ = &ids_.open(nullptr);
}

// Includes are built before the scene's own objects, which puts their roots first. A fault at any
// point throws, and the partly built scene is freed with `built`.
std::unique_ptr<Scene> ObjectBuilder::scene(const nlohmann::json& doc, const std::string& file, const std::string& name,
                                            int buildIndex) {
    beginFile(file);
    if (!doc.is_object()) fail("expected a scene object {\"objects\": [...]}");
    allowOnly(doc, {"include", "environment", "objects"});
    auto built = std::make_unique<Scene>(name, buildIndex);
    eachElement(doc, "include", "expected an array of template paths",
                [&](const nlohmann::json& path) { built->addRoot(instance(text(path))); });
    withKey(doc, "environment", [&](const nlohmann::json& environment) {
        if (!environment.is_object()) fail("expected an object");
        built->setEnvironment(environment);
    });
    eachElement(doc, "objects", "expected an array of objects",
                [&](const nlohmann::json& o) { built->addRoot(object(o)); });
    // Has to come last: a reference may name an object that appears later in the file.
    resolveAll();
    return built;
}

// "(instantiate)" stands in for a file name in errors raised before instance() enters the
// template's file, such as a missing template.
std::unique_ptr<SceneObject> ObjectBuilder::templateInstance(const std::string& templatePath) {
    beginFile("(instantiate)");
    std::unique_ptr<SceneObject> o = instance(templatePath);
    resolveAll();
    return o;
}

// The callback moves the builder back to where each entry was queued, so a late fault names the
// line of JSON that caused it and self() is the object being read there.
void ObjectBuilder::resolveAll() {
    ids_.resolveAll(
        [this](const IdScopes::Place& p) {
            file_ = p.file;
            path_ = p.path;
            self_ = p.self;
        },
        *this);
}

// The template is built first and the other keys are then applied on top, so the order of the
// steps below matters.
std::unique_ptr<SceneObject> ObjectBuilder::object(const nlohmann::json& j) {
    if (!j.is_object()) fail("expected an object");
    if (objectDepth_ >= maxObjectDepth)
        fail("objects nest too deeply (over " + std::to_string(maxObjectDepth) + " levels)");
    // An object with a "template" key counts twice, once for itself and once for the template's
    // root, and takes two levels of depth likewise.
    if (++objectCount_ > maxObjectsPerBuild) fail("too many objects (over " + std::to_string(maxObjectsPerBuild) + ")");
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(objectDepth_);
    allowOnly(j, {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template",
                  "overrides"});
    std::unique_ptr<SceneObject> o;
    withKey(j, "template", [&](const nlohmann::json& path) { o = instance(text(path)); });
    if (!o) o = std::make_unique<SceneObject>();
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
    // instance() has restored scope_ by now, so this id belongs to the including file, while an id
    // on the template's own root was declared in the template's scope.
    withKey(j, "id", [&](const nlohmann::json& id) { IdScopes::declare(*scope_, text(id), *o, *this); });
    eachElement(j, "components", "expected an array", [&](const nlohmann::json& c) { component(*o, c); });
    eachElement(j, "children", "expected an array", [&](const nlohmann::json& c) { o->addChild(object(c)); });
    // Runs last, when the components and children of both the template and this object are in
    // place.
    withKey(j, "overrides", [&](const nlohmann::json& list) { overrides(*o, list); });
    return o;
}

std::unique_ptr<SceneObject> ObjectBuilder::instance(const std::string& templatePath) {
    if (templateDepth_ >= maxTemplateDepth)
        fail("templates nest too deeply (does \"" + templatePath + "\" include itself?)");
    const std::string resource = "templates/" + templatePath + ".json";
    if (!Content::resolve(resource)) fail("no template \"" + templatePath + "\"");
    // `doc` refers to the shared document, not to the vector's slot, so it stays valid when nested
    // templates make documents_ grow.
    const nlohmann::json& doc = *documents_.emplace_back(reader_.document(resource));

    // Enter the template's file; the guard restores the includer's place even when a fault
    // unwinds through here, so outer FieldPaths pop what they pushed.
    struct Restore {
        ObjectBuilder& b;
        std::string file;
        std::vector<std::string> path;
        IdScopes::Scope* scope;
        SceneObject* self;
        ~Restore() {
            b.file_ = std::move(file);
            b.path_ = std::move(path);
            b.scope_ = scope;
            b.self_ = self;
            --b.templateDepth_;
        }
    } restore{*this, file_, path_, scope_, self_};
    IdScopes::Scope& outer = *scope_;
    file_ = resource;
    // Paths start afresh in the template's file; `restore` holds the includer's.
    path_.clear();
    IdScopes::Scope& inner = ids_.open(&outer);
    scope_ = &inner;
    ++templateDepth_;
    std::unique_ptr<SceneObject> o = object(doc);
    // Only after object() has run are the template's ids declared and ready to export.
    IdScopes::exportIds(inner, outer);
    return o;
}

void ObjectBuilder::component(SceneObject& o, const nlohmann::json& j) {
    if (!j.is_object()) fail("expected a component {\"type\", \"fields\"}");
    allowOnly(j, {"type", "enabled", "fields"});
    if (!j.contains("type")) fail("a component needs a \"type\"");
    const ComponentType* type = nullptr;
    withKey(j, "type", [&](const nlohmann::json& name) {
        const std::string typeName = text(name);
        type = TypeRegistry::get().find(typeName);
        if (!type) fail("unknown type " + typeName);
    });
    // `type` cannot be null here: both ways of not finding one end in fail(), which throws.
    Component& c = o.addComponent(type->create());
    withKey(j, "enabled", [&](const nlohmann::json& enabled) {
        bool on = true;
        FieldCodec<bool>::read(enabled, on, *this);
        c.setEnabled(on);
    });
    withKey(j, "fields", [&](const nlohmann::json& list) { fields(o, c, *type, list); });
}

// Serves both a component's own "fields" and later overrides, so a field may be loaded more than
// once.
void ObjectBuilder::fields(SceneObject& o, Component& c, const ComponentType& type, const nlohmann::json& j) {
    if (!j.is_object()) fail("expected an object of fields");
    self_ = &o;
    // nlohmann::json keeps object keys sorted, so fields load in name order, not in the order of
    // the file.
    for (const auto& [key, value] : j.items()) {
        FieldPath at(*this, key);
        auto it = type.fields.find(key);
        if (it == type.fields.end()) fail("unknown field of " + type.name);
        // An override reads the field again: references the earlier value still waits on
        // point into storage this read replaces.
        ids_.forget(&c, key);
        // References queued during load() carry this pair, the same one forget() takes. If a
        // template gave "#a" and an override gives "#b", the entry for "#a" is dropped before "#b"
        // is queued.
        component_ = &c;
        field_ = key;
        it->second.load(c, value, *this);
        component_ = nullptr;
        field_.clear();
    }
}

void ObjectBuilder::overrides(SceneObject& root, const nlohmann::json& j) {
    if (!j.is_object()) fail("expected {\"Type\" or \"Child/Path:Type\": { fields }}");
    for (const auto& [key, value] : j.items()) {
        FieldPath at(*this, key);
        // Splits at the last colon: "Body/Wheel:Spin" gives child "Body/Wheel" and type "Spin".
        // Without a colon the whole key is a type on the root itself.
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
        Component* c = target->getComponent(*type);
        if (!c) fail("\"" + target->name() + "\" has no " + typeName + " to override");
        fields(*target, *c, *type, value);
    }
}

// The key stays on the path until `read` returns, so faults inside it are placed correctly. A key
// whose value is null still counts as present.
template <typename Read> void ObjectBuilder::withKey(const nlohmann::json& j, const char* key, Read read) {
    if (!j.contains(key)) return;
    FieldPath at(*this, key);
    read(j[key]);
}

template <typename Each>
void ObjectBuilder::eachElement(const nlohmann::json& j, const char* key, const char* notAnArray, Each each) {
    withKey(j, key, [&](const nlohmann::json& list) {
        if (!list.is_array()) fail(notAnArray);
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldPath item(*this, elementPath(i));
            each(list[i]);
        }
    });
}

// An absent key leaves `out` untouched; a present but bad value fails instead of returning false.
template <typename T> bool ObjectBuilder::optional(const nlohmann::json& j, const char* key, T& out) {
    bool present = false;
    withKey(j, key, [&](const nlohmann::json& value) {
        FieldCodec<T>::read(value, out, *this);
        present = true;
    });
    return present;
}

// Makes a misspelt key such as "postion" an error instead of a setting silently ignored.
void ObjectBuilder::allowOnly(const nlohmann::json& j, std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) {
            FieldPath at(*this, key);
            fail("unknown key");
        }
    }
}

std::string ObjectBuilder::text(const nlohmann::json& j) {
    std::string s;
    FieldCodec<std::string>::read(j, s, *this);
    return s;
}

// Joins parts with dots except before "[" or ".": "objects", "[2]", "name" become
// "objects[2].name". Skipping empty parts also keeps part[0] meaningful.
std::string ObjectBuilder::pathText() const {
    std::string out;
    for (const std::string& part : path_) {
        if (part.empty()) continue;
        if (!out.empty() && part[0] != '[' && part[0] != '.') out += '.';
        out += part;
    }
    return out;
}

} // namespace nj
