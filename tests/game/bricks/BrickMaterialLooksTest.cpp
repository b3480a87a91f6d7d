// The six brick materials as a player sees them: the same red brick, lit and seen the same way,
// looks different in each material; a print lies over the brick's colour.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/RenderFixture.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState::Bricks;

namespace {

class BrickMaterialLooksTest : public Kestrum::Tests::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        BricksMaterialsPool::Instance().ClearForTests();
        auto* sun = Kestrum::Engine::GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50.0f, 150.0f, 0.0f});
        sun->AddComponent<Kestrum::Engine::Light>();
        // Close to the brick's front corner, looking down on it.
        AddCamera({-2.2f, 3.0f, -3.0f}, {0.0f, 0.6f, 0.0f})->SetBackgroundColor({0, 0, 0, 1});
    }

    /// The screen with one 2x2 brick of `type` in `color` (and `print`) at the origin.
    std::vector<std::uint8_t> Draw(const std::string& type, const std::string& color, const std::string& print = "") {
        std::string brick = R"({"shape": "Brick2x2", "material": ")" + type + R"(", "color": ")" + color + "\"" +
                            (print.empty() ? "" : R"(, "print": ")" + print + "\"") + "}";
        auto model = Kestrum::Tests::InstantiateModel(
            R"({"stages": [{"type": "part", "camera": {}, "pose": {}, "stages": [{"type": "phase",
            "camera": {}, "pose": {}, "stages": [{"type": "group", "bricks": [)" +
            brick + "]}]}]}]}");
        Step();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(engine->graphics()->ReadPixels(rgba, w, h));
        if (model.model) Kestrum::Engine::World::Instance()->DestroyImmediate(&model.model->gameObject());
        return rgba;
    }
};

/// Mean difference per channel, 0..1, over the pixels either picture covers.
float Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0.0;
    int covered = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        bool background = a[i] + a[i + 1] + a[i + 2] == 0 && b[i] + b[i + 1] + b[i + 2] == 0;
        if (background) continue;
        ++covered;
        for (int k = 0; k < 3; ++k) sum += std::abs(int(a[i + k]) - int(b[i + k])) / 255.0;
    }
    return covered == 0 ? 0.0f : static_cast<float>(sum / (3.0 * covered));
}

}  // namespace

TEST_F(BrickMaterialLooksTest, EachMaterialLooksDifferentAndAPrintKeepsTheBrickColour) {
    const std::array<const char*, 6> types = {"Solid", "Trans", "Pearl", "Rubber", "Metal", "Chrome"};
    std::array<std::vector<std::uint8_t>, 6> pictures;
    for (std::size_t i = 0; i < types.size(); ++i) pictures[i] = Draw(types[i], "Red");
    for (std::size_t i = 0; i < types.size(); ++i)
        for (std::size_t j = i + 1; j < types.size(); ++j)
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.03f) << types[i] << " and " << types[j] << " look alike";
    if (HasFailure()) SaveScreen("BrickMaterialLooks");

    // The face print changes the front a little and leaves the rest of the brick red.
    auto printed = Draw("Solid", "Red", "Face");
    float change = Difference(pictures[0], printed);
    EXPECT_GT(change, 0.002f);
    EXPECT_LT(change, 0.1f);
}
