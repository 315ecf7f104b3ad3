// Builds objects from the JSON of one scene build (the scene file and the templates it
// includes, or one template instance): objects and their transforms, components and their
// fields, children, template instances and the overrides on them. Keeps the reader's place in
// the file, so that any fault names "FILE: JSON.path". The ids and references of the build
// go through IdScopes; template documents come from the reader's cache.
//
// The keys this accepts are listed in SceneReader.h.
#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/IdScopes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace nj {

class SceneReader;
struct ComponentType;

class ObjectBuilder final : public FieldContext {
public:
    explicit ObjectBuilder(SceneReader& reader) : reader_(reader) {}

    /// A scene file: its includes, environment and objects, references resolved.
    std::unique_ptr<Scene> scene(const nlohmann::json& doc, const std::string& file, const std::string& name,
                                 int buildIndex);
    /// One instance of a template, built on its own (instantiate), references resolved.
    std::unique_ptr<SceneObject> templateInstance(const std::string& templatePath);

    // FieldContext, for the codecs of the fields being read.
    [[noreturn]] void fail(const std::string& message) override;
    void resolveObject(const std::string& reference, std::function<void(SceneObject&)> apply) override;
    void whenBuilt(std::function<void(SceneObject&, FieldContext&)> check) override;
    SceneObject& self() override { return *self_; }
    void push(const std::string& part) override { path_.push_back(part); }
    void pop() override { path_.pop_back(); }

private:
    void beginFile(std::string file);
    void resolveAll();
    std::unique_ptr<SceneObject> object(const nlohmann::json& j);
    /// A template built in a scope of its own, whose ids are then shown to the includer.
    std::unique_ptr<SceneObject> instance(const std::string& templatePath);
    void component(SceneObject& o, const nlohmann::json& j);
    void fields(SceneObject& o, Component& c, const ComponentType& type, const nlohmann::json& j);
    void overrides(SceneObject& root, const nlohmann::json& j);

    /// When `j` has `key`: descends into it and calls `read` with its value.
    template <typename Read> void withKey(const nlohmann::json& j, const char* key, Read read);
    /// When `j` has `key`: descends into it, which must be an array (else fails with `notAnArray`),
    /// and calls `each` on every element, descended into "[i]".
    template <typename Each>
    void eachElement(const nlohmann::json& j, const char* key, const char* notAnArray, Each each);
    /// Reads `key` of `j` into `out` when present; true when it was.
    template <typename T> bool optional(const nlohmann::json& j, const char* key, T& out);
    void allowOnly(const nlohmann::json& j, std::initializer_list<const char*> keys);
    std::string text(const nlohmann::json& j);
    std::string pathText() const;

    SceneReader& reader_;
    IdScopes ids_;
    IdScopes::Scope* scope_ = nullptr;
    std::string file_;
    std::vector<std::string> path_;
    SceneObject* self_ = nullptr;
    const Component* component_ = nullptr; ///< the component whose field is being read
    std::string field_;
    int templateDepth_ = 0; ///< templates within templates
    int objectDepth_ = 0;   ///< objects within objects
    long objectCount_ = 0;
    /// The template files this build has read, held until it ends so that its repeats of a
    /// template parse it once.
    std::vector<std::shared_ptr<const nlohmann::json>> documents_;
};

} // namespace nj
