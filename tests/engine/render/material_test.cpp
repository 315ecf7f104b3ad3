// Materials: "_MainTex" offset and scale, a renderer's own copy, and material files.
#include "engine/render/AssetFiles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using MaterialTest = test::SceneFixtureWith<render::registerTypes>;

// A property is found by its name string, and the by-name and main-texture accessors share one
// value: the offset set through "_MainTex" reads back from mainTextureOffset().
TEST_F(MaterialTest, MainTextureOffsetAndScaleByName) {
    Material m;
    m.setTextureOffset("_MainTex", {5, 0});
    m.setTextureScale("_MainTex", {4, 1});
    EXPECT_EQ(m.textureOffset("_MainTex"), Vec2(5, 0));
    EXPECT_EQ(m.mainTextureScale(), Vec2(4, 1));
    m.setTextureOffset("_BumpMap", {9, 9}); // no such property: logged, nothing changes
    EXPECT_EQ(m.mainTextureOffset(), Vec2(5, 0));
    // Reading an unknown property gives a zero offset, not the main texture's (5, 0).
    EXPECT_EQ(m.textureOffset("_BumpMap"), Vec2(0, 0));
}

// Two renderers share one material, then one of them asks for its own. From then on its
// sharedMaterial() returns the copy, while the other renderer still holds the original pointer.
TEST_F(MaterialTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto road = std::make_shared<Material>();
    auto& a = scene().createObject("A").addComponent<MeshRenderer>();
    auto& b = scene().createObject("B").addComponent<MeshRenderer>();
    a.setSharedMaterial(road);
    b.setSharedMaterial(road);
    // This first call to material() swaps the shared pointer for a private copy, so the offset
    // lands there and road stays at zero.
    a.material().setMainTextureOffset({2.5f, 0});
    EXPECT_EQ(road->mainTextureOffset(), Vec2(0, 0));
    EXPECT_EQ(b.sharedMaterial(), road);
    EXPECT_EQ(a.sharedMaterial()->mainTextureOffset(), Vec2(2.5f, 0)) << "the renderer draws its own copy";
    a.setSharedMaterials({road});
    EXPECT_EQ(a.sharedMaterial(), road) << "a new set replaces the copy";
}

// A bare string stands for a file: "SkyBox2" becomes Materials/SkyBox2.json. An object in the same
// list is a material written in place.
TEST_F(MaterialTest, SceneFilesNameMaterialsByFileOrInline) {
    Scene& s = load(R"({ "objects": [
        { "name": "Sky", "components": [ { "type": "MeshRenderer", "fields": { "materials": [ "SkyBox2", {"color": "#d94a3a", "scale": [4, 1]} ] } } ] } ] })");
    auto* r = s.find("Sky")->getComponent<MeshRenderer>();
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[0], AssetFiles::material("Materials/SkyBox2.json")) << "one shared asset per file";
    EXPECT_EQ(r->sharedMaterials()[0]->shading, Shading::Sky);
    // 0xd9 is 217, so red must be 217 / 255 = 0.851. The tolerance is under one colour step (about
    // 0.004), so the value has to be stored as written, with no gamma conversion.
    EXPECT_NEAR(r->sharedMaterials()[1]->color.r, 0xd9 / 255.0f, 1e-3f);
    EXPECT_EQ(r->sharedMaterials()[1]->mainTextureScale(), Vec2(4, 1));
}

TEST_F(MaterialTest, BrokenMaterialsStopTheLoadNamingThePath) {
    // The cast is unchecked, so it holds only while the fixture's scene source is a SceneReader.
    // Calling the reader directly lets this test catch the SceneError itself.
    auto& reader = static_cast<SceneReader&>(*SceneManager::source());
    const std::pair<const char*, const char*> cases[] = {
        //  material field                        the error names
        {R"("NoSuchMaterial")", "Materials/NoSuchMaterial.json"},
        {R"({"colour": "#fff"})", "unknown key \"colour\""},
        {R"({"gloss": 0})", "gloss"},
        {R"({"texture": "Missing.png"})", "Missing.png"},
    };
    for (const auto& [field, says] : cases) {
        // The field is pasted in as raw JSON, so each case must be a complete value, with the
        // quotes included where it is a string.
        const std::string json =
            std::string(R"({ "objects": [ { "components": [ { "type": "MeshRenderer", "fields": { "material": )") +
            field + " } } ] } ] }";
        try {
            reader.buildSceneFromText(json, "scenes/Broken.json");
            ADD_FAILURE() << field << " loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            // Both parts are needed to find a mistake: which setting is wrong, and which scene
            // file holds it.
            EXPECT_NE(std::string(e.what()).find("scenes/Broken.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(MaterialTest, EnvironmentSetsSkySunAndFogAndGameCodeSwitchesTheSky) {
    Scene& s = load(R"({ "environment": { "sky": "SkyBox1", "sun": { "direction": [0, -1, 1], "intensity": 2 },
                                          "fog": { "color": "#ffffff", "start": 10, "end": 20 } }, "objects": [] })");
    // RenderSettings belong to a scene, so they are looked up from the one just loaded.
    RenderSettings& settings = RenderSettings::of(s);
    EXPECT_EQ(settings.sky(), AssetFiles::material("SkyBox1"));
    EXPECT_EQ(settings.sun.intensity, 2);
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(settings.fogColor(), Color(1, 1, 1, 1));
    settings.setSky(AssetFiles::material("SkyBox2"));
    EXPECT_EQ(settings.sky(), AssetFiles::material("SkyBox2"));
}

// Unlike a broken material, a broken environment does not stop the load. The fog here ends (10)
// before it starts (50), and that must also discard the valid sun beside it.
TEST_F(MaterialTest, ABrokenEnvironmentKeepsTheDefaultLook) {
    Scene& s =
        load(R"({ "environment": { "fog": { "start": 50, "end": 10 }, "sun": { "intensity": 3 } }, "objects": [] })");
    // Compared with a fresh SunLight, so the default can change without touching this test, as
    // long as it does not become 3, the value in the rejected block.
    EXPECT_EQ(RenderSettings::of(s).sun.intensity, SunLight().intensity)
        << "nothing of a broken environment is half applied";
    EXPECT_TRUE(RenderSettings::of(s).fog.on);
}

} // namespace
} // namespace nj
