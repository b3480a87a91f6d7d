// The brick box laid out from the bricks camera's view, and the spawner's batches.
#include <cmath>

#include <glm/gtc/epsilon.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/box/BuildingBoxBuilder.h"
#include "support/GameSceneFixture.h"

using namespace Kestrum::ApplicationState::GameState;
using Kestrum::Engine::GameObject;
using Kestrum::Tests::BrickJson;

namespace {

/// Rays of a camera at (0, 20, -5) looking down at (0, 0, 0), 60 degrees high, `aspect` wide.
Box::ViewportRay CameraRay(glm::vec2 v, float aspect) {
    glm::vec3 origin(0.0f, 20.0f, -5.0f);
    glm::vec3 forward = glm::normalize(glm::vec3(0.0f, 0.0f, 0.0f) - origin);
    // With the camera looking towards +z, this operand order makes right point to +x. Swapping the
    // operands would mirror the view and exchange the left and right walls.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    glm::vec3 up = glm::cross(forward, right);
    float t = std::tan(glm::radians(30.0f));
    // Maps the viewport range 0 to 1 onto -1 to 1, then scales it by the tangent of half the view
    // angle. The centre (0.5, 0.5) gives `forward` itself, and (0, 0) gives the bottom-left
    // corner; `aspect` stretches only the sideways part.
    glm::vec3 d = forward + right * ((v.x * 2 - 1) * t * aspect) + up * ((v.y * 2 - 1) * t);
    return {origin, glm::normalize(d)};
}

class BrickBoxTest : public Kestrum::Tests::GameSceneFixture {
protected:
    Box::BuildingBoxBuilder* MakeBox(float aspect) {
        // Created inactive, so that the walls, the floor, the spawn point and the ray source are
        // all in place before activation triggers the layout.
        auto* object = GameObject::Create("Box", nullptr, false);
        auto* box = object->AddComponent<Box::BuildingBoxBuilder>();
        box->leftBoxObj = GameObject::Create("L");
        box->rightBoxObj = GameObject::Create("R");
        box->bottomBoxObj = GameObject::Create("B");
        box->topBoxObj = GameObject::Create("T");
        box->floorObj = GameObject::Create("F");
        box->spawnPoint = GameObject::Create("S");
        box->spawnPoint->transform().SetPosition({0.0f, 5.0f, 0.0f});
        // Captures `aspect` by value because the box keeps the function after MakeBox has
        // returned.
        box->viewportPointToRay = [aspect](glm::vec2 v) { return CameraRay(v, aspect); };
        object->SetActive(true);  // lays itself out when created
        return box;
    }
};

}  // namespace

TEST_F(BrickBoxTest, AWiderScreenGivesAWiderBoxWithWallsJustInsideTheView) {
    auto* narrow = MakeBox(0.5f);
    auto* wide = MakeBox(0.75f);
    EXPECT_GT(wide->RightBoxPos().x, narrow->RightBoxPos().x);
    EXPECT_LT(wide->LeftBoxPos().x, narrow->LeftBoxPos().x);
    // The walls follow the ground points of the viewport corners, 0.05 inside them.
    glm::vec3 nearLeft = wide->ViewportToGround({0, 0}), farLeft = wide->ViewportToGround({0, 1});
    // The wall's centre is the midpoint of its two inset ends. The z insets cancel out, which
    // leaves the plain midpoint moved 0.05 to the right.
    glm::vec3 expectedLeft = (nearLeft + glm::vec3(0.05f, 0, 0.05f) + farLeft + glm::vec3(0.05f, 0, -0.05f)) * 0.5f;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(wide->LeftBoxPos(), expectedLeft, 1e-4f)));
    EXPECT_NEAR(nearLeft.y, 0.0f, 1e-4f);
    // The floor spans the far wall's width; the spawn point keeps its height between the end walls.
    glm::vec3 farRight = wide->ViewportToGround({1, 1});
    // Each side gives up 0.05, so the floor is 0.1 narrower than the far edge of the view.
    EXPECT_NEAR(wide->floorObj->transform().localScale().x, (farRight.x - 0.05f) - (farLeft.x + 0.05f), 1e-4f);
    EXPECT_NEAR(wide->spawnPoint->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(wide->spawnPoint->transform().position().z,
                (wide->BottomBoxPos().z + wide->topBoxObj->transform().position().z) * 0.5f, 1e-4f);
    EXPECT_NEAR(wide->TopBoxPos().z, wide->BoxZ() - wide->topBorderOffset, 1e-6f);
    // A side wall turns to run from its near end to its far end.
    glm::vec3 along = wide->leftBoxObj->transform().rotation() * glm::vec3(0, 0, 1);
    // Both ends move by the same x, which cancels out, while the opposite z insets shorten the run
    // by 0.1. A dot product near 1 then means the two directions agree.
    glm::vec3 expected = glm::normalize(glm::vec3(farLeft.x - nearLeft.x, 0, farLeft.z - nearLeft.z - 0.1f));
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(along.x, 0, along.z)), expected), 1.0f, 1e-3f);
}

TEST_F(BrickBoxTest, ARayAlongTheGroundAnswersItsOrigin) {
    auto* box = MakeBox(0.5f);
    // A direction with y = 0 never meets the ground plane, so there is no crossing point to
    // compute and the origin is the expected answer.
    box->viewportPointToRay = [](glm::vec2) { return Box::ViewportRay{{1, 2, 3}, {1, 0, 0}}; };
    EXPECT_EQ(box->ViewportToGround({0.5f, 0.5f}), glm::vec3(1, 2, 3));
}

TEST_F(BrickBoxTest, ANewBatchStopsTheOneStillFallingAndADroppedBrickIsAnnouncedAgain) {
    // The flag is stored before the service is created on the same storage, so the service can
    // find the tutorial completed from the start.
    storage->SetInt("tutorial_completed", 1);
    tutorial = std::make_unique<Kestrum::Features::Tutorial::TutorialService>(*storage);
    Kestrum::Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    std::string bricks;
    // The comma goes before every brick but the first, which keeps the JSON array valid.
    for (int i = 0; i < 8; ++i) bricks += (i ? "," : "") + BrickJson("brick_1x1", "Red");
    auto m = Kestrum::Tests::InstantiateModel(R"({"stages": [{"type": "group", "bricks": [)" + bricks + "]}]}");
    auto* spawnerObject = GameObject::Create("Spawner");
    auto* box = spawnerObject->AddComponent<Box::BricksSpawner>();
    std::vector<Bricks::GameBrick*> spawned;
    box->SpawnEvent.Subscribe([&](Bricks::GameBrick* b) { spawned.push_back(b); });
    auto all = m.model->GetBuildingBricks();
    // Eight bricks split into batches of five and three; the unequal sizes make the counts below
    // tell the batches apart.
    std::vector<Bricks::GameBrick*> first(all.begin(), all.begin() + 5), second(all.begin() + 5, all.end());

    box->Spawn(first, 1.0f, nullptr);
    ASSERT_EQ(spawned.size(), 1u);  // the first drops at once
    // Starts while four bricks of the first batch are still waiting to drop.
    box->Spawn(second, 1.0f, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !box->IsSpawning(); }, 200));
    EXPECT_EQ(spawned.size(), 4u);  // one of the first batch, then all three of the second
    // Further frames would show up any leftover of the first batch: its four waiting bricks would
    // push the count past 4.
    Step(30);
    EXPECT_EQ(spawned.size(), 4u);
    // Copies are loose bricks with physics on; the model bricks stay where they are.
    EXPECT_FALSE(spawned[0]->MainRigidbody()->isKinematic());
    EXPECT_NE(spawned[0], first[0]);
    EXPECT_TRUE(first[0]->MainRigidbody()->isKinematic());

    Bricks::GameBrick* again = spawned[2];
    // Drops a brick that is already loose. The event must carry the same pointer, so no further
    // copy is made, whereas a batch spawn copies the model's bricks.
    box->Spawn(*again, 1.0f, true);
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_EQ(spawned.back(), again);
}

TEST_F(BrickBoxTest, TheControllerTakesAReDroppedBrickOnceAndMakesItATriggerAgain) {
    storage->SetInt("tutorial_completed", 1);
    tutorial = std::make_unique<Kestrum::Features::Tutorial::TutorialService>(*storage);
    Kestrum::Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    // The catalogue entry and the model file added below share the id 70001, and `bricksCount`
    // matches the two bricks in the file.
    remoteConfig->modelsConfig =
        R"({"ModelsConfigs": [{"id": 70001, "unlockType": "BuyForCurrency", "bricksCount": 2}]})";
    AddModel(
        70001,
        R"({"stages": [{"type": "part", "camera": {}, "pose": {}, "stages": [{"type": "phase", "camera": {}, "pose": {},
        "stages": [{"type": "group", "bricks": [)" +
            BrickJson("brick_1x1", "Red") + "," + BrickJson("brick_1x1", "Red") + "]}]}]}]}");
    models->SetModelSelected(70001);
    auto& game = StartGame();
    // Waits for the spawner to go idle as well as for both bricks, so that the normal drop cannot
    // be mistaken for the re-drop tested below.
    ASSERT_TRUE(StepUntil([&] { return game.InGameBricks.size() == 2u && !spawner->IsSpawning(); }, 200));
    Bricks::GameBrick* brick = game.InGameBricks[0].Get();
    // Switched off first, so that the trigger check at the end depends on the re-drop switching it
    // on again.
    brick->EnableSpawnTriggering(false);
    // Fallen out of the box: dropped again at the next frame's end.
    brick->transform().SetPosition({0.0f, -5.0f, 0.0f});
    Step();
    EXPECT_GT(brick->transform().position().y, 0.0f);
    EXPECT_TRUE(brick->MainCollider()->isTrigger());
    // The re-drop announces the brick a second time, yet it must stay listed once: a duplicate
    // would make the count 3.
    EXPECT_EQ(game.InGameBricks.size(), 2u);
}
