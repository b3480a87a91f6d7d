// Materials: named properties with shader defaults, copies, sharing between renderers, descriptions on disk.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// A plain TEST with no engine fixture: the material is built directly on a shader looked up by
// name. Values are read first before anything is set and then again after, so both the fallback to
// the shader's default and the override are covered.
TEST(MaterialTest, PropertiesAnswerTheShaderDefaultUntilSet) {
    Material material(Shader::Find("Kestrum/Lit"));
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_AlphaScale"));
    // The shader declares no _Glow, so the material lacks it here. Setting it below is still
    // accepted and adds it to this material, after which HasProperty turns true.
    EXPECT_FALSE(material.HasProperty("_Glow"));
    EXPECT_EQ(material.color(), glm::vec4(1.0f));
    EXPECT_EQ(material.GetFloat("_AlphaScale"), 1.0f);

    material.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    // Written by id and read back by name further down, which shows that both ways reach the same
    // stored value.
    material.SetFloat(Material::AlphaScaleId(), 0.48f);
    material.SetFloat("_Glow", 2.0f);
    EXPECT_EQ(material.GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(material.GetFloat("_AlphaScale"), 0.48f);
    EXPECT_TRUE(material.HasProperty("_Glow"));
    EXPECT_EQ(Shader::PropertyToID("_AlphaScale"), Material::AlphaScaleId());
    EXPECT_EQ(Shader::PropertyName(Material::AlphaScaleId()), "_AlphaScale");
}

// Settings are given to the base before the copy is made, then each side is changed in turn to
// show that the two no longer affect one another.
TEST(MaterialTest, CopyIsANewMaterialWithTheSameSettings) {
    Material base(Shader::Find("Kestrum/Unlit"));
    base.SetColor({1, 0, 0, 1});
    // The flag also moves the material to the Transparent queue. The copy must carry both, and
    // clearing the flag on the base later returns its queue to Geometry.
    base.SetTransparent(true);
    base.SetMainTexture(Texture2D::whiteTexture());
    Material copy(base);
    EXPECT_NE(copy.id(), base.id());
    EXPECT_EQ(copy.shader(), base.shader());
    EXPECT_EQ(copy.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(copy.transparent());
    EXPECT_EQ(copy.renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(copy.mainTexture(), Texture2D::whiteTexture());
    // If the copy shared its property storage with the base, this green would replace the base's
    // red in the next check.
    copy.SetColor({0, 1, 0, 1});
    EXPECT_EQ(base.color(), glm::vec4(1, 0, 0, 1));
    base.SetTransparent(false);
    EXPECT_EQ(base.renderQueue(), RenderQueue::Geometry);
}

class MaterialSharingTest : public EngineFixture {
protected:
    // The base set-up has to come first because world() is used right after it, and the scene must
    // be registered under its name before it can be loaded by that name. The scene's builder adds
    // nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        world().RegisterScene("Test", [](Scene&) {});
        world().LoadScene("Test");
    }
};

// Both renderers hold the same material pointer, so a colour set after they were created reaches
// both. The test then follows one renderer through taking its own copy and going back to the
// shared one.
TEST_F(MaterialSharingTest, SharedMaterialsShowOneChangeEverywhereOwnMaterialsDoNot) {
    auto shared = std::make_shared<Material>();
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(shared);
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(shared);
    shared->SetColor({0, 0, 1, 1});
    EXPECT_EQ(a->sharedMaterial()->color(), b->sharedMaterial()->color());

    // material() gives the renderer a copy of its own, once.
    auto own = a->material();
    EXPECT_NE(own, shared);
    // The second call must return the same copy. A fresh one each time would drop edits made
    // through an earlier result.
    EXPECT_EQ(a->material(), own);
    own->SetColor({1, 1, 0, 1});
    // The yellow went to the first renderer's copy only, so the second still shows the blue set on
    // the shared material.
    EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(0, 0, 1, 1));
    // Assigning a shared material again ends the ownership.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    // After the reassignment material() has to copy again. Handing out the shared material here
    // would let edits meant for one renderer show on the other.
    EXPECT_NE(a->material(), shared);
}

TEST_F(MaterialSharingTest, SlotArraysGrowAndCopiesOfObjectsShareMaterials) {
    auto* object = GameObject::Create("Brick");
    object->AddComponent<MeshFilter>(Primitives::Brick(2, 2));
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    auto red = std::make_shared<Material>(), green = std::make_shared<Material>(), blue = std::make_shared<Material>();
    renderer->SetSharedMaterials({red, green});
    // The auto variable is a separate list, so growing it and filling slot 2 changes nothing on
    // the renderer until the list is set again.
    auto slots = renderer->sharedMaterials();
    slots.resize(3);
    slots[2] = blue;
    renderer->SetSharedMaterials(slots);
    // An ASSERT, since the next line indexes slot 2 and would read past the end of a shorter list.
    ASSERT_EQ(renderer->sharedMaterials().size(), 3u);
    EXPECT_EQ(renderer->sharedMaterials()[2], blue);

    // Set before instantiating, so that the copy has an outline to take over.
    renderer->SetOutline(true, {1, 0, 0, 1}, 3.0f);
    GameObject* copy = world().Instantiate(*object);
    auto* copied = copy->GetComponent<MeshRenderer>();
    // Compares pointers slot by slot: the copied object refers to the very same materials, not to
    // equal ones.
    EXPECT_EQ(copied->sharedMaterials(), renderer->sharedMaterials());
    ASSERT_NE(copied->outline(), nullptr);
    EXPECT_EQ(copied->outline()->width(), 3.0f);
    EXPECT_NE(copied->outline(), renderer->outline());
    // The outline points back at its renderer. In the copy that link must lead to the copied
    // renderer, or switching one outline could act on the other object.
    EXPECT_EQ(copied->outline()->renderer(), copied);
    copied->SetOutline(false, {1, 0, 0, 1});
    // Switching off keeps the Outline object and only clears its enabled flag, so the pointer can
    // still be used here.
    EXPECT_FALSE(copied->outline()->enabled());
    EXPECT_TRUE(renderer->outline()->enabled());
}

TEST(MaterialFileTest, DescriptionsLoadOnceAndBadOnesAreReported) {
    TempDirectory content;
    std::filesystem::create_directories(content.Path() / "Materials" / "Bricks");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the material is loaded.
    std::ofstream(content.Path() / "Materials" / "Bricks" / "BrickTransMaterial.json")
        << R"({"shader": "Kestrum/Lit", "transparent": true, "cull": "Off",
              "properties": {"_Color": [1, 0.5, 0, 0.6], "_AlphaScale": 0.6, "_Smoothness": 0.9}})";
    std::ofstream(content.Path() / "Materials" / "Broken.json") << "{ not json";
    // Valid JSON that names no shader and a texture that does not exist. Unlike the broken file,
    // it must still give a material.
    std::ofstream(content.Path() / "Materials" / "MissingPrint.json")
        << R"({"properties": {"_MainTex": "Textures/Nope"}})";
    const auto previous = Resources::ContentDirectory();
    Resources::SetContentDirectory(content.Path());
    // Starts before the first load, so that the errors checked below are captured.
    LogCapture log;

    auto material = Material::Load("Materials/Bricks/BrickTransMaterial");
    ASSERT_NE(material, nullptr);
    // The name is the last part of the path, without folders or extension.
    EXPECT_EQ(material->name(), "BrickTransMaterial");
    EXPECT_EQ(material->shader()->name(), "Kestrum/Lit");
    EXPECT_TRUE(material->transparent());
    EXPECT_EQ(material->cullMode(), CullMode::Off);
    EXPECT_EQ(material->color(), glm::vec4(1, 0.5f, 0, 0.6f));
    EXPECT_FLOAT_EQ(material->GetFloat("_AlphaScale"), 0.6f);
    // Pointer equality: a second load of the same path returns the material already loaded rather
    // than an equal one.
    EXPECT_EQ(Material::Load("Materials/Bricks/BrickTransMaterial"), material);

    EXPECT_EQ(Material::Load("Materials/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken", LogLevel::Error));
    EXPECT_EQ(Material::Load("Materials/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("There is no material Materials/Nowhere", LogLevel::Error));
    auto noPrint = Material::Load("Materials/MissingPrint");
    ASSERT_NE(noPrint, nullptr) << "a missing texture leaves the slot empty";
    EXPECT_EQ(noPrint->mainTexture(), nullptr);
    EXPECT_TRUE(log.Contains("Textures/Nope", LogLevel::Error));
    Resources::SetContentDirectory(previous);
}

}  // namespace
}  // namespace Kestrum::Tests
