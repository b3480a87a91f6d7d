// The top of the game screen on every portrait shape the game is made for and on a notched phone:
// the instruction panel, its parts, the home button, the timer and the shake button never overlap
// and all lie inside the safe area.
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/controller/GameController.h"
#include "support/GameSceneFixture.h"

namespace Kestrum::Tests {
namespace {

// One simulated screen, used as the test parameter. The name labels failure messages and, with its
// punctuation replaced, becomes part of the test's name.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    /// Pixels the notch and the system bars take at the top and the bottom.
    float topInset;
    float bottomInset;
};

// Runs the layout check once per ScreenShape. The size goes into options in the constructor
// because googletest calls it before SetUp.
class TopBarLayoutTest : public GameSceneFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    TopBarLayoutTest() {
        options.width = GetParam().width;
        options.height = GetParam().height;
    }
    // The simulated safe area is set through static calls and not held by the fixture, so it is
    // cleared here to keep it from reaching the next test.
    void TearDown() override {
        Engine::Screen::ClearSimulatedSafeArea();
        GameSceneFixture::TearDown();
    }

    // The comparisons are strict, so rectangles that merely share an edge do not overlap: one
    // ending at x 100 and one starting at 100 pass.
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Half a pixel of tolerance on each side absorbs rounding: with the outer edge at 0, an inner
    // edge at -0.4 passes and one at -0.6 fails.
    static bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
        const float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
               inner.y + inner.height <= outer.y + outer.height + e;
    }
    static std::string Describe(const Engine::Rect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
               std::to_string(r.height) + ")";
    }
};

}  // namespace

TEST_P(TopBarLayoutTest, NothingOverlapsAndEverythingStaysInsideTheSafeArea) {
    const ScreenShape shape = GetParam();
    // The y axis runs upwards, so the area starts at the bottom inset. For the notched phone that
    // is y 60 and height 2340 - 110 - 60 = 2170, ending at 2230, which is 110 below the top.
    const Engine::Rect safe(0.0f, shape.bottomInset, static_cast<float>(shape.width),
                            static_cast<float>(shape.height) - shape.topInset - shape.bottomInset);
    Engine::Screen::SetSimulatedSafeArea(safe);
    storage->SetInt("tutorial_completed", 1);
    MakeItems();
    MakeModels().SetModelSelected(60002);
    Kestrum::RegisterGameScenes(*engine);
    world().LoadScene("Game");
    Step(3);

    // One of the two roots is enough. Searching only below them keeps objects of the same name
    // elsewhere in the scene out of the check.
    std::vector<Engine::GameObject*> roots;
    for (const char* root : {"GameUi", "GameScreen"})
        if (Engine::GameObject* found = world().Find(root)) roots.push_back(found);
    ASSERT_FALSE(roots.empty());
    // Returns the first match in root order. A missing name is recorded as a failure and yields an
    // empty rectangle, so the remaining pieces are still checked.
    auto rect = [&](const std::string& name) {
        for (Engine::GameObject* root : roots)
            for (auto* rt : root->GetComponentsInChildren<Engine::RectTransform>(true))
                if (rt->gameObject().name() == name) return rt->WorldRect();
        ADD_FAILURE() << "no " << name;
        return Engine::Rect{};
    };

    // The screen's own pieces, and the panel's parts inside its card.
    for (const std::vector<std::string>& group :
         {std::vector<std::string>{"Card", "HomeButton", "Timer", "ShakeButton"},
          std::vector<std::string>{"NextBrick", "Caption", "Counts", "Bar"}}) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            const Engine::Rect a = rect(group[i]);
            EXPECT_TRUE(Inside(a, safe)) << shape.name << ": " << group[i] << " " << Describe(a)
                                         << " leaves the safe area " << Describe(safe);
            // Starting at i + 1 compares each pair once, six pairs for four names. The groups are
            // kept apart because the panel's parts lie on the card and would count as overlapping
            // it.
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const Engine::Rect b = rect(group[j]);
                EXPECT_FALSE(Overlap(a, b)) << shape.name << ": " << group[i] << " " << Describe(a) << " overlaps "
                                            << group[j] << " " << Describe(b);
            }
        }
    }
    for (const char* part : {"NextBrick", "Caption", "Counts", "Bar"})
        EXPECT_TRUE(Inside(rect(part), rect("Card"))) << shape.name << ": " << part;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TopBarLayoutTest,
                         ::testing::Values(ScreenShape{"9:21", 1080, 2520, 0.0f, 0.0f},
                                           ScreenShape{"9:16", 1080, 1920, 0.0f, 0.0f},
                                           ScreenShape{"3:4", 1536, 2048, 0.0f, 0.0f},
                                           ScreenShape{"notched 9:19.5", 1080, 2340, 110.0f, 60.0f}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "notched 9:19.5" becomes
                             // "notched_9_19_5".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace Kestrum::Tests
