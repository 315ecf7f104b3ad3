// Scene files: objects, transforms, components and their fields, references, templates and
// bindings; every fault is one error naming the file and the JSON path.
#include "engine/core/ActionBinding.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <fstream>

namespace nj {
namespace {

/// A component with one field of each kind a scene can set.
class Probe : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Color tint{1};
    std::vector<float> speeds;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> cams;
    Probe* peer = nullptr;
    std::string mode = "fast";
    ActionList onClick;
    // Neither this nor calls is registered in describe, so a scene can't set them. Take writes the
    // number it was given here, and since -1 is in none of the bindings the tests run, it means
    // Take has not been called.
    int lastArg = -1;
    int calls = 0;

    void Ping() { ++calls; }
    void Take(int v) { lastArg = v; }
    // Scale, Say and Show have empty bodies because the tests use only their parameter types. A
    // binding's "arg" is checked against the type while the scene loads, before any action is
    // called.
    void Scale(float) {}
    void Say(std::string) {}
    void Show(bool) {}

    // Ties the names a scene may use to members and methods. A name not registered here ends the
    // load as an unknown field or unknown action, and a rule chained to a field is checked on the
    // value read from the scene. The error lines in the tests below spell out these names and
    // limits, so a change here must be made there too.
    static void describe(TypeInfo<Probe>& t) {
        t.field("count", &Probe::count).atLeast(0);
        t.field("speed", &Probe::speed).range(0, 100);
        t.field("flag", &Probe::flag);
        t.field("label", &Probe::label);
        // The range holds for each component by itself: [0, 11, 0] is refused at offset[1],
        // although the other two fit.
        t.field("offset", &Probe::offset).range(-10, 10);
        t.field("tint", &Probe::tint);
        // above(0) shuts out the limit itself, unlike atLeast(0) on count: a speed of 0 is refused
        // and 0.001 loads, while a count of 0 is fine. It is checked for each element, so the
        // error carries the index.
        t.field("speeds", &Probe::speeds).above(0);
        t.field("target", &Probe::target);
        t.field("cams", &Probe::cams);
        t.field("peer", &Probe::peer);
        // The default "fast" is itself on the list, so a Probe whose scene says nothing of mode
        // still holds a permitted value.
        t.field("mode", &Probe::mode).oneOf({"fast", "slow"});
        t.field("onClick", &Probe::onClick);
        t.action("Ping", &Probe::Ping);
        t.action("Take", &Probe::Take);
        t.action("Scale", &Probe::Scale);
        t.action("Say", &Probe::Say);
        t.action("Show", &Probe::Show);
    }
};

class SceneReaderTest : public test::SceneFixture {
protected:
    // Scenes name component types by string, so Probe has to be registered before the first load.
    // The test framework makes a new fixture for each test, so this registration runs again each
    // time.
    SceneReaderTest() { TypeRegistry::get().add<Probe>("Probe"); }
    /// The error line of a scene that must not load.
    std::string errorOf(const std::string& json, const std::string& file = "scenes/Broken.json") {
        // The scene is built from the text in hand; the file name serves as the prefix expected in
        // the error. Only SceneError is turned into a string. Another kind of exception leaves
        // this function and fails the test.
        try {
            SceneReader reader;
            reader.buildSceneFromText(json, file);
        } catch (const SceneError& e) {
            return e.what();
        }
        // Stands for a load without a fault. No expected error contains this text, so a bad scene
        // that loads by mistake fails its check and shows "(loaded)" as the reason.
        return "(loaded)";
    }
};

TEST_F(SceneReaderTest, BuildsObjectsTransformsFieldsAndReferences) {
    // The references point both to an earlier object (#cam) and to a child of the very object that
    // holds them (#p). Cam is also inactive, so the lookup by id must not depend on the active
    // state.
    Scene& s = load(R"({
      "objects": [
        { "id": "cam", "name": "Cam", "position": [1, 2, 3], "rotation": [0, 90, 0], "active": false },
        { "name": "Root", "tag": "Player", "children": [
            { "id": "p", "name": "Peer", "components": [ { "type": "Probe" } ] } ],
          "components": [ { "type": "Probe", "fields": {
              "count": 3, "speed": 1.5, "flag": true, "label": "hi", "offset": [0, 1, 0],
              "tint": "#ff000080", "speeds": [52, 55, 58], "target": "#cam", "cams": ["#cam", "#p"],
              "peer": "#p", "onClick": [ { "target": "#p", "call": "Probe.Take", "arg": 7 } ] } } ] }
      ] })");
    SceneObject* root = s.find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->compareTag("Player"));
    Probe* p = root->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    // The last two hex digits of "#ff000080" are the alpha: 80 in hex is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->speeds, (std::vector<float>{52, 55, 58}));
    ASSERT_NE(p->target, nullptr);
    EXPECT_EQ(p->target->name(), "Cam");
    EXPECT_FALSE(p->target->activeSelf()); // references reach inactive objects too
    // A turn of 90 degrees about the y axis brings forward onto +x. The tolerance takes up the
    // rounding of the rotation.
    EXPECT_NEAR(p->target->transform().forward().x, 1, 1e-5);
    ASSERT_EQ(p->cams.size(), 2u);
    EXPECT_EQ(p->cams[1]->name(), "Peer");
    Probe* peer = root->findChild("Peer")->getComponent<Probe>();
    EXPECT_EQ(p->peer, peer);
    // The binding targets #p, so Take(7) must run on the child's Probe and not on the one that
    // holds onClick. The child's lastArg goes from -1 to 7.
    invokeAll(p->onClick);
    EXPECT_EQ(peer->lastArg, 7);
}

TEST_F(SceneReaderTest, FaultsNameTheFileAndTheJsonPath) {
    // clang-format off
    struct Case { const char* json; const char* error; };
    // Each error is looked for as a part of the message, so a case may leave out the file name or
    // the start of the path. The bad JSON case stops after "(top): " and leaves the parser's own
    // wording open. For the last case, the largest float is about 3.4e38, far below 1e300.
    const Case cases[] = {
        { R"({ "objects": [ { "name": "A", )",
          "scenes/Broken.json: (top): " },                                                     // bad JSON
        { R"({ "objects": [ {}, { "components": [ { "type": "Nope" } ] } ] })",
          "scenes/Broken.json: objects[1].components[0].type: unknown type Nope" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "cuont": 1 } } ] } ] })",
          "scenes/Broken.json: objects[0].components[0].fields.cuont: unknown field of Probe" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "count": "3" } } ] } ] })",
          "objects[0].components[0].fields.count: expected an integer" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "speeds": [1, "x"] } } ] } ] })",
          "objects[0].components[0].fields.speeds[1]: expected a number" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "target": "#ghost" } } ] } ] })",
          "objects[0].components[0].fields.target: #ghost names nothing" },
        { R"({ "objects": [ { "id": "a" }, { "components": [ { "type": "Probe", "fields": { "peer": "#a" } } ] } ] })",
          "objects[1].components[0].fields.peer: #a has no component Probe" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "onClick": [ { "call": "Probe.Pong" } ] } } ] } ] })",
          "fields.onClick[0].call: unknown action Probe.Pong" },
        { R"({ "objects": [ { "id": "a" }, { "id": "a" } ] })",
          "objects[1].id: duplicate id \"a\"" },
        { R"({ "objects": [ { "template": "Missing/Thing" } ] })",
          "objects[0].template: no template \"Missing/Thing\"" },
        { R"({ "objects": [ { "position": [1, 2] } ] })",
          "objects[0].position: expected an array of 3 numbers" },
        { R"({ "objcts": [] })",
          "scenes/Broken.json: objcts: unknown key" },
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "count": 18446744073709551615 } } ] } ] })",
          "fields.count: integer out of range" },                                             // would wrap to -1
        { R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { "speed": 1e300 } } ] } ] })",
          "fields.speed: number out of range" },                                              // no float holds it
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NE(errorOf(c.json).find(c.error), std::string::npos) << errorOf(c.json);
}

TEST_F(SceneReaderTest, ValuesOutsideAFieldsRulesAndBindingsThatDoNotFitTheirActionFailTheLoad) {
    // Each: the fields (or an "onClick" binding) of one Probe, and the whole error line.
    // clang-format off
    struct Case { const char* fields; const char* error; };
    // These errors are compared whole, so each row must hold exactly one fault and the wording
    // must match to the letter. The path ends at the element or component at fault, or at "arg"
    // when an argument is given but does not fit; a missing argument is reported on the binding
    // itself.
    const Case cases[] = {
        //  fields                                             error line after "scenes/Broken.json: objects[0].components[0].fields."
        {   R"("count": -1)",                                  "count: must be at least 0, got -1"                         },
        {   R"("speed": 100.5)",                               "speed: must be between 0 and 100, got 100.5"               },
        {   R"("speed": -0.5)",                                "speed: must be between 0 and 100, got -0.5"                },
        {   R"("speeds": [52, 0, 58])",                        "speeds[1]: must be above 0, got 0"                         },   // each element
        {   R"("offset": [0, 11, 0])",                         "offset[1]: must be between -10 and 10, got 11"             },   // each component
        {   R"("mode": "medium")",                             "mode: must be one of \"fast\", \"slow\", got \"medium\"" },
        {   R"("onClick": [{"call": "Probe.Take"}])",          "onClick[0]: Probe.Take needs an \"arg\": an integer"       },
        {   R"("onClick": [{"call": "Probe.Take", "arg": "3"}])", "onClick[0].arg: Probe.Take takes an integer, got \"3\""  },   // not called with 0
        {   R"("onClick": [{"call": "Probe.Take", "arg": 2.5}])", "onClick[0].arg: Probe.Take takes an integer, got 2.5"      },
        {   R"("onClick": [{"call": "Probe.Ping", "arg": 1}])",   "onClick[0].arg: Probe.Ping takes no argument"              },
        {   R"("onClick": [{"call": "Probe.Scale", "arg": "x"}])","onClick[0].arg: Probe.Scale takes a number, got \"x\""   },
        {   R"("onClick": [{"call": "Probe.Say", "arg": 4}])",    "onClick[0].arg: Probe.Say takes a string, got 4"           },
        {   R"("onClick": [{"call": "Probe.Show", "arg": 2}])",   "onClick[0].arg: Probe.Show takes true, false, 1 or 0, got 2" },
        {   R"("onClick": [{"call": "SceneObject.setActive"}])",  "onClick[0]: SceneObject.setActive needs an \"arg\": true, false, 1 or 0" },
    };
    // clang-format on
    for (const Case& c : cases) {
        // The row's text goes between the braces of "fields", so it is written as a key and value
        // without braces of its own. With one object and one component, the path up to the field
        // is the same for each row.
        const std::string json = std::string(R"({ "objects": [ { "components": [ { "type": "Probe", "fields": { )") +
                                 c.fields + " } } ] } ] }";
        EXPECT_EQ(errorOf(json), std::string("scenes/Broken.json: objects[0].components[0].fields.") + c.error);
    }
    // The edges themselves are in range, and fitting arguments load.
    Scene& s = load(R"({ "objects": [ { "name": "P", "components": [ { "type": "Probe", "fields": {
        "count": 0, "speed": 100, "speeds": [0.001], "mode": "slow",
        "onClick": [ {"call": "Probe.Take", "arg": 3}, {"call": "Probe.Scale", "arg": 2}, {"call": "Probe.Say", "arg": "hi"},
                     {"call": "Probe.Show", "arg": true}, {"call": "SceneObject.setActive", "arg": 1} ] } } ] } ] })");
    Probe* p = s.find("P")->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // None of the five bindings names a target, so they act on P itself: Probe.Take sets lastArg
    // on this same Probe from -1 to 3. The argument 1 for setActive shows that a number can stand
    // for true.
    invokeAll(p->onClick);
    EXPECT_EQ(p->lastArg, 3);
}

TEST_F(SceneReaderTest, SyntaxErrorsGiveTheirLineAndColumn) {
    // clang-format off
    struct Case { const char* json; const char* where; };
    const Case cases[] = {
        //  text                                                                        where
        {   "{ \"objects\": [ { \"name\": \"A\",, } ] }",                               "line 1, column 30" }, // 2nd comma
        {   "{ \"objects\": [\n  { \"name\": \"A\" },\n  { \"name\": \"B\" ,, }\n] }",  "line 3, column 18" }, // 2nd comma
        {   "{ \"objects\": [\n  { \"name\": \"A\" }\n",                                "line 3, column 1"  }, // cut short
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string error = errorOf(c.json);
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(error.rfind("scenes/Broken.json: (top): ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

// Adds template files on disk to the reader tests. Each test gets its own temporary folder, so a
// template that one test writes, such as Rig, is not there for the next.
class TemplateTest : public SceneReaderTest {
protected:
    TemplateTest() {
        // An output stream does not create missing folders, and write does not check whether the
        // file opened. The folders must therefore exist before the first write.
        std::filesystem::create_directories(dir.path() / "templates/Trucks");
        // Body refers to #com inside the same file. Including this template twice therefore brings
        // in the id "com" twice, which the tests on instances, ambiguity and precedence build on.
        write("templates/Trucks/Box.json", R"({ "name": "Box", "id": "box-root", "children": [
            { "id": "com", "name": "COM", "position": [0, -0.5, 0] },
            { "name": "Body", "components": [ { "type": "Probe", "fields": { "target": "#com", "count": 1 } } ] } ] })");
        write("templates/Loop.json", R"({ "template": "Loop" })");
        Content::setRoots({dir.path(), test::sourceDir() / "content"});
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before a load that follows can read it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir.path() / rel) << text; }
    test::TempDir dir;
};

TEST_F(TemplateTest, TemplatesResolveTheirOwnReferencesAndTakeOverrides) {
    // An override key is the object's name inside the template, a colon and the component type.
    // Only the fields it lists change: Truck1's Body gets count 9 but keeps the template's target.
    // The id and name given here take the place of the template's "box-root" and "Box".
    Scene& s = load(R"({ "objects": [
        { "template": "Trucks/Box", "id": "t1", "name": "Truck1", "position": [5, 0, 0],
          "overrides": { "Body:Probe": { "count": 9 } } },
        { "template": "Trucks/Box", "id": "t2", "name": "Truck2" },
        { "name": "Watcher", "components": [ { "type": "Probe", "fields": { "target": "#t2" } } ] } ] })");
    auto* t1 = s.find("Truck1");
    auto* t2 = s.find("Truck2");
    ASSERT_TRUE(t1 && t2);
    Probe* p1 = t1->findChild("Body")->getComponent<Probe>();
    Probe* p2 = t2->findChild("Body")->getComponent<Probe>();
    EXPECT_EQ(p1->count, 9);
    EXPECT_EQ(p2->count, 1);
    EXPECT_EQ(p1->target, t1->findChild("COM")); // each instance points at its own marker
    EXPECT_EQ(p2->target, t2->findChild("COM"));
    // "#t2" is the id the scene gave to the included object, and it leads to the root of that
    // instance.
    EXPECT_EQ(s.find("Watcher")->getComponent<Probe>()->target, t2);
    EXPECT_FLOAT_EQ(t1->transform().position().x, 5);
}

TEST_F(TemplateTest, IdsThatTwoTemplatesShareAreAmbiguousToTheIncluder) {
    // Each Box brings its own "com" and the scene has none itself, so nothing decides between the
    // two. The load fails instead of picking one.
    EXPECT_NE(errorOf(R"({ "objects": [ { "template": "Trucks/Box" }, { "template": "Trucks/Box" },
        { "components": [ { "type": "Probe", "fields": { "target": "#com" } } ] } ] })")
                  .find("#com is ambiguous"),
              std::string::npos);
}

TEST_F(TemplateTest, AFilesOwnIdWinsOverTheSameIdFromItsTemplates) {
    // Once from a single template, once where two templates clash over "com": the file's own
    // object is meant either way, and the clash does not matter.
    const char* const scenes[] = {
        R"({ "objects": [ { "template": "Trucks/Box" }, { "id": "com", "name": "Mine" },
            { "name": "W", "components": [ { "type": "Probe", "fields": { "target": "#com" } } ] } ] })",
        R"({ "objects": [ { "name": "W", "components": [ { "type": "Probe", "fields": { "target": "#com" } } ] },
            { "template": "Trucks/Box" }, { "template": "Trucks/Box" }, { "id": "com", "name": "Mine" } ] })",
    };
    // The second scene puts the reference first and the file's own "com" last, after both
    // templates. The outcome must not depend on the order in which ids are met.
    for (const char* json : scenes) {
        Scene& s = load(json);
        SceneObject* target = s.find("W")->getComponent<Probe>()->target;
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name(), "Mine");
    }
}

TEST_F(TemplateTest, OverrideOfAReferenceFieldReplacesTheTemplatesReferences) {
    write("templates/Rig.json",
          R"({ "name": "Rig", "children": [ { "id": "a", "name": "A" }, { "id": "b", "name": "B" },
        { "name": "Cams", "components": [ { "type": "Probe", "fields": { "cams": ["#a"], "target": "#a" } } ] } ] })");
    Scene& s = load(R"({ "objects": [ { "template": "Rig", "id": "rig",
        "overrides": { "Cams:Probe": { "cams": ["#b", "#b", "#b"], "target": null } } } ] })");
    Probe* p = s.find("Rig")->findChild("Cams")->getComponent<Probe>();
    // The template's list holds one entry, #a. Three entries with B in front show that the
    // override replaces the list; appending would give four, starting with A.
    ASSERT_EQ(p->cams.size(), 3u);
    EXPECT_EQ(p->cams[0]->name(), "B");
    EXPECT_EQ(p->target, nullptr); // the template's "#a" does not come back after the override
}

TEST_F(TemplateTest, ObjectsNestTo256LevelsAndNoDeeper) {
    // `levels` objects, each the only child of the one before.
    const auto nested = [](int levels) {
        // The second loop closes from the inside out: the innermost object needs only its brace,
        // each one around it a bracket for "children" as well. Two levels give { "objects": [ {
        // "name": "o", "children": [ { "name": "o" } ] } ] }.
        std::string json = R"({ "objects": [ )";
        for (int i = 0; i < levels; ++i) json += std::string(i ? R"(, "children": [ )" : "") + R"({ "name": "o")";
        for (int i = 0; i < levels; ++i) json += i ? " ] }" : " }";
        return json + " ] }";
    };
    // clang-format off
    struct Case { int levels; bool loads; };
    const Case cases[] = {
        { 256,  true  },   // the limit itself
        { 257,  false },
        { 5000, false },   // refused instead of overflowing the stack
    };
    // clang-format on
    for (const Case& c : cases) {
        // Adds the number of levels to a failure message, since the error text alone doesn't tell
        // which row it came from.
        SCOPED_TRACE(c.levels);
        const std::string error = errorOf(nested(c.levels));
        if (c.loads)
            EXPECT_EQ(error, "(loaded)");
        else
            EXPECT_NE(error.find("objects nest too deeply (over 256 levels)"), std::string::npos) << error;
    }
}

TEST_F(TemplateTest, SelfIncludingTemplateIsRefused) {
    // Loop.json names itself as its template, so expanding it would never end. The load must stop
    // with an error about nesting.
    EXPECT_NE(errorOf(R"({ "objects": [ { "template": "Loop" } ] })").find("nest too deeply"), std::string::npos);
}

TEST_F(TemplateTest, InstantiateBuildsATemplateIntoTheRunningScene) {
    scene();
    SceneObject* o = scene().instantiate("Trucks/Box");
    ASSERT_NE(o, nullptr);
    // The template's inner reference is resolved for an instance made in code just as for one
    // included by a scene file.
    EXPECT_EQ(o->findChild("Body")->getComponent<Probe>()->target, o->findChild("COM"));
    EXPECT_TRUE(o->findChild("Body")->getComponent<Probe>()->isActiveAndEnabled());
    // Starts capturing only after the successful call, so the line checked below belongs to the
    // missing template.
    LogCapture log;
    // Here a missing template gives a null pointer and a log line, whereas the same fault in a
    // scene file ends that load with a SceneError. Callers have to check the result.
    EXPECT_EQ(scene().instantiate("Trucks/Nope"), nullptr);
    EXPECT_TRUE(log.contains("no template \"Trucks/Nope\""));
}

} // namespace
} // namespace nj
