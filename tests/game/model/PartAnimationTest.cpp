// Parts turning into their building poses about what is built of them, and sliding into place.
#include <glm/gtc/epsilon.hpp>

#include "engine/scene/Transform.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"
#include "game/model/ModelPositionSettings.h"
#include "support/EngineFixture.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState;
using Kestrum::Engine::GameObject;
using Kestrum::Tests::BrickJson;
using Kestrum::Tests::InstantiateModel;

namespace {

// Two top-level parts, each a phase with one group of two bricks placed off the part's pivot.
const std::string TwoParts = R"({
  "stages": [
    {"type": "part", "name": "A", "stages": [
      {"type": "phase", "name": "PA", "camera": {}, "pose": {"position": [0, 0, 5], "rotation": [0, 90, 0]},
       "stages": [{"type": "group", "bricks": [)" +
                             BrickJson("brick_2x2", "Red", R"("position": [2, 0, 0])") + "," +
                             BrickJson("brick_2x2", "Red", R"("position": [4, 0, 0])") + R"(]}]}]},
    {"type": "part", "name": "B", "position": [10, 0, 0], "stages": [
      {"type": "phase", "name": "PB", "camera": {}, "pose": {"position": [10, 0, 5], "rotation": [0, 180, 0]},
       "stages": [{"type": "group", "bricks": [)" +
                             BrickJson("brick_2x2", "Blue", R"("position": [0, 0, 3])") + R"(]}]}]}
  ]
})";

// Compares each component separately, so eps is a limit per axis and not a distance.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class PartAnimationTest : public Kestrum::Tests::EngineFixture {
protected:
    // The name has to exist in the model, as the result of Find is used straight away.
    Model::ModelPart* Part(const Kestrum::Tests::ModelInstance& m, const char* name) {
        return m.Find(name)->GetComponent<Model::ModelPart>();
    }
    Model::ModelPhase* Phase(const Kestrum::Tests::ModelInstance& m, const char* path) {
        return m.Find(path)->GetComponent<Model::ModelPhase>();
    }
};

}  // namespace

TEST_F(PartAnimationTest, TurnsAboutTheBuiltCentreAndEndsExactlyOnThePoseWithItsPivotRestored) {
    auto m = InstantiateModel(TwoParts);
    auto* a = Part(m, "A");
    auto* phase = Phase(m, "A/PA");
    // Taken before the start, because starting already moves the pivot.
    glm::vec3 brickWorldBefore = m.Brick(0)->transform().position();

    auto handle = phase->AnimatePartPosition(m.model->transform());
    ASSERT_TRUE(handle.IsRunning());
    EXPECT_TRUE(a->Rotating());
    EXPECT_EQ(m.model->RotatingPart(), a);
    // Moving the pivot to the centre of the bricks moved nothing on screen.
    EXPECT_TRUE(Near(m.Brick(0)->transform().position(), brickWorldBefore));
    // The phase is a child of the part. When the part's origin moves to the bricks, which lie at x
    // 2 and 4, the phase must be shifted the other way to stay in place, so an offset here shows
    // that the pivot really moved.
    EXPECT_FALSE(Near(phase->transform().localPosition(), {0, 0, 0}));

    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }, 600));
    // Reaching the pose is not enough by itself: the pivot must be back as well, or the part's
    // position would describe the centre of its bricks instead of its own origin.
    EXPECT_TRUE(Near(a->transform().position(), {0, 0, 5}, 1e-4f));
    EXPECT_TRUE(Near(a->transform().eulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(Near(phase->transform().localPosition(), {0, 0, 0}, 1e-4f));
    EXPECT_FALSE(a->Rotating());
    EXPECT_EQ(m.model->RotatingPart(), nullptr);
    // The brick 2 to the right of the pivot now lies 2 along -z of the world... turned by 90 about y.
    EXPECT_TRUE(Near(m.Brick(0)->transform().position(), {0, 0, 3}, 1e-3f));
}

TEST_F(PartAnimationTest, StartingAnotherPartFirstRestoresThePivotOfTheOneInMotion) {
    auto m = InstantiateModel(TwoParts);
    auto* a = Part(m, "A");
    auto* b = Part(m, "B");
    Phase(m, "A/PA")->AnimatePartPosition(m.model->transform());
    // Far enough to be in motion and not yet finished; the assertion after it makes sure there is
    // a turn to interrupt.
    Step(5);
    ASSERT_TRUE(a->Rotating());
    // Measured in mid-turn, as this and not the starting place is where the brick must stay.
    glm::vec3 brickWorld = m.Brick(0)->transform().position();

    Phase(m, "B/PB")->AnimatePartPosition(m.model->transform());
    // A stopped where it was, its pivot back at its own origin, nothing moved on screen.
    EXPECT_FALSE(a->Rotating());
    // If the offset were left in place, it would become part of the model and the next turn would
    // begin from a wrong pivot.
    EXPECT_TRUE(Near(Phase(m, "A/PA")->transform().localPosition(), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(m.Brick(0)->transform().position(), brickWorld, 1e-3f));
    EXPECT_EQ(m.model->RotatingPart(), b);
    Step(3);
    // Sampled while B is turning and compared three steps later: A's motion itself must have
    // ended, not just its Rotating flag.
    glm::vec3 aStopped = a->transform().position();
    Step(3);
    EXPECT_TRUE(Near(a->transform().position(), aStopped));
}

TEST_F(PartAnimationTest, APartWithoutChildrenTurnsAboutItsPivot) {
    auto m = InstantiateModel(TwoParts);
    // Built by hand, so nothing has set up its links to the model; Initialize does that, with the
    // model as both arguments. It has no phase either, so the pose is passed to the part directly.
    GameObject* lone = GameObject::Create("Lone", &m.model->transform());
    auto* part = lone->AddComponent<Model::ModelPart>();
    part->Initialize(m.model, m.model);
    auto* settings = lone->AddComponent<Model::ModelPositionSettings>();
    settings->Position = {1, 2, 3};
    settings->Rotation = {0, 30, 0};
    auto handle = part->AnimatePartPosition(settings, m.model->transform());
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }, 600));
    EXPECT_TRUE(Near(lone->transform().position(), {1, 2, 3}, 1e-4f));
    EXPECT_TRUE(Near(lone->transform().eulerAngles(), {0, 30, 0}, 1e-3f));
}

TEST_F(PartAnimationTest, APoseAlreadyHeldEndsAtOnceAndLeavesNoHandle) {
    auto m = InstantiateModel(TwoParts);
    auto* a = Part(m, "A");
    // The same numbers as the pose of PA, which leaves no way to go.
    a->transform().SetPositionAndRotation({0, 0, 5}, Kestrum::Engine::EulerToQuat({0, 90, 0}));
    auto handle = Phase(m, "A/PA")->AnimatePartPosition(m.model->transform());
    // No step has run, so the end is reached inside the call itself, and the model must not be
    // left with a rotating part that would never finish.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(a->Rotating());
    EXPECT_EQ(m.model->RotatingPart(), nullptr);
}

TEST_F(PartAnimationTest, InstallSlideShowsThePartAndEndsOnItsPlaceHalfASecondLater) {
    auto m = InstantiateModel(TwoParts);
    auto* b = Part(m, "B");
    // The file gives B no installed place, so the test sets one that differs from where B stands.
    b->ModelPosition = {1, 1, 0};
    // Hidden first, so that the check below proves the slide itself shows the part.
    b->gameObject().SetActive(false);
    auto handle = b->AnimateInstallPart();
    EXPECT_TRUE(b->gameObject().activeSelf());
    // The start lies half a unit back along the direction: 1 - 0.5 * -1 = 1.5 in y.
    EXPECT_TRUE(Near(b->transform().localPosition(), {1, 1.5f, 0}));  // pulled back against (0, -1, 0)
    int frames = 0;
    // The cap keeps a handle that never ends from hanging the test.
    while (handle.IsRunning() && frames < 600) {
        Step();
        ++frames;
    }
    // Compared exactly, without a tolerance: the slide has to finish on the stored place and not
    // merely close to it.
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(1, 1, 0));
    // At 60 steps a second the pause alone takes 30, so a handle that ended with the slide would
    // come in too early.
    EXPECT_GE(frames, 30);  // the slide, then the half-second pause
}
