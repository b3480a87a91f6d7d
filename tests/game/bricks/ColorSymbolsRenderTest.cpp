// The colour symbols as a player without colour vision sees them: two bricks whose colours have the
// same luminance but belong to different families look the same in greyscale until the symbols are
// on, and clearly different with them. Drawn offscreen with the real brick mesh, shader and atlas.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/World.h"
#include "game/bricks/BrickMeshes.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"

using namespace Kestrum::ApplicationState::GameState::Bricks;

namespace {

float Luma(const glm::vec3& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class ColorSymbolsRenderTest : public Kestrum::Tests::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        BricksMaterialsPool::Instance().ClearForTests();
        auto* sun = Kestrum::Engine::GameObject::Create("Sun");
        sun->transform().SetEulerAngles({60.0f, 150.0f, 0.0f});
        sun->AddComponent<Kestrum::Engine::Light>();
        // Straight down on a 2x2 plate, which fills the picture.
        AddCamera({0.0f, 6.0f, -0.01f}, {0.0f, 0.0f, 0.0f}, true, 1.1f);
    }
    void TearDown() override {
        BricksMaterialsPool::Instance().ClearForTests();
        RenderFixture::TearDown();
    }

    /// The screen in greyscale (0 to 1) with a 2x2 plate of `color`, marked with `family`'s symbol.
    std::vector<float> DrawGrey(const glm::vec3& color, ColorFamily family, const std::string& name) {
        const auto* shape = Shapes::BrickShapeLibrary::Instance().Find("plate_2x2");
        EXPECT_NE(shape, nullptr);
        if (!shape) return {};
        auto base = Kestrum::Engine::Material::Load("Materials/Bricks/BrickSolidMaterial");
        auto material = std::make_shared<Kestrum::Engine::Material>(*base);
        material->SetColor(glm::vec4(color, 1.0f));
        BricksMaterialsPool::Instance().MarkWithSymbol(material, family);
        auto* plate = AddMesh("Plate", BrickMeshes::MeshFor(*shape), material, glm::vec3(0.0f));
        Step();
        if (saveScreens) SaveScreen("ColorSymbols" + name);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(engine->graphics()->ReadPixels(rgba, w, h));
        Kestrum::Engine::World::Instance()->DestroyImmediate(plate);
        std::vector<float> grey;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            grey.push_back(Luma(glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f));
        return grey;
    }

    /// Set to write each picture next to the test binary, to look at.
    bool saveScreens = false;

    /// Pixels whose greys differ by more than a tenth.
    static int Differing(const std::vector<float>& a, const std::vector<float>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::abs(a[i] - b[i]) > 0.1f) ++n;
        return n;
    }
};

TEST_F(ColorSymbolsRenderTest, SameLuminanceDifferentFamiliesDifferInGreyOnlyWithSymbols) {
    // A red and a green of one luminance, and a blue and a purple of another.
    const struct {
        glm::vec3 a, b;
        ColorFamily familyA, familyB;
        const char* name;
    } pairs[] = {{{0.8f, 0.3f, 0.3f}, {0.3f, 0.554f, 0.3f}, ColorFamily::Red, ColorFamily::Green, "RedGreen"},
                 {{0.2f, 0.3f, 0.8f}, {0.5f, 0.172f, 0.668f}, ColorFamily::Blue, ColorFamily::Purple, "BluePurple"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.name);
        ASSERT_NEAR(Luma(pair.a), Luma(pair.b), 0.005f);
        BricksMaterialsPool::Instance().SetSymbolsShown(false);
        const auto plainA = DrawGrey(pair.a, pair.familyA, std::string(pair.name) + "PlainA");
        const auto plainB = DrawGrey(pair.b, pair.familyB, std::string(pair.name) + "PlainB");
        BricksMaterialsPool::Instance().SetSymbolsShown(true);
        const auto markedA = DrawGrey(pair.a, pair.familyA, std::string(pair.name) + "MarkedA");
        const auto markedB = DrawGrey(pair.b, pair.familyB, std::string(pair.name) + "MarkedB");
        ASSERT_FALSE(plainA.empty());
        const int withoutSymbols = Differing(plainA, plainB);
        const int withSymbols = Differing(markedA, markedB);
        const int total = static_cast<int>(plainA.size());
        std::printf("%s: %d of %d pixels differ in grey without symbols, %d with\n", pair.name, withoutSymbols, total,
                    withSymbols);
        EXPECT_LT(withoutSymbols, total / 200) << "the two colours should look alike in grey without symbols";
        EXPECT_GT(withSymbols, total / 50) << "the symbols should tell them apart in grey";
        EXPECT_GT(Differing(plainA, markedA), total / 50) << "the symbol shows on the studs";
    }
}

}  // namespace
