/*
 * Checks which overlaps raise enter and exit events, and that triggers and ignored layers let
 * bodies through. ContactRecorder components log events as text such as "enter Box", and the tests
 * compare or count those entries after stepping the scene. MakeVolume supplies the static trigger
 * used in most tests, and SpawnedBrick acts on the exit event to turn its own collider solid.
 * Events are read after a Step or SettleAll, since the simulation has to run for overlaps to be
 * found.
 */
#include "PhysicsFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::ContactRecorder;
using Kestrum::Tests::PhysicsFixture;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger volume 2 units tall centred at height 5, tagged as the box's spawn volume.
    GameObject* MakeVolume() {
        // The volume has no Rigidbody and spans y 4 to 6 and x -2 to 2; the start positions and
        // travel times in the tests are chosen around those edges.
        auto* volume = GameObject::Create("SpawnVolume");
        volume->SetTag("Respawn");
        volume->transform().SetPosition({0.0f, 5.0f, 0.0f});
        volume->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(4.0f, 2.0f, 4.0f))->SetIsTrigger(true);
        return volume;
    }
};

// A loose brick: a trigger while it falls through the spawn volume, solid once it has left it.
class SpawnedBrick : public Component {
public:
    void OnTriggerExit(Collider& other) override {
        // The tag check matters because leaving some other collider, such as a brick passed on the
        // way down, must not make this one solid early.
        if (other.gameObject().CompareTag("Respawn")) GetComponent<BoxCollider>()->SetIsTrigger(false);
    }
};

}  // namespace

TEST_F(TriggerTest, BodyFallingThroughATriggerRaisesEnterAndExitOnceEach) {
    GameObject* volume = MakeVolume();
    auto* volumeLog = volume->AddComponent<ContactRecorder>();
    Rigidbody* box = MakeBox("Box", {0.0f, 8.0f, 0.0f}, 0.5f);
    auto* boxLog = box->gameObject().AddComponent<ContactRecorder>();

    Step(150);  // falls through the volume and far below it
    ASSERT_LT(box->position().y, 0.0f);
    // Comparing the whole list also fails on repeated events and on a wrong order, which a count
    // of each would not fully show.
    EXPECT_EQ(volumeLog->events, (std::vector<std::string>{"enter Box", "exit Box"}));
    EXPECT_EQ(boxLog->events, (std::vector<std::string>{"enter SpawnVolume", "exit SpawnVolume"}));
}

TEST_F(TriggerTest, BrickBecomesSolidAfterLeavingTheSpawnVolume) {
    MakeVolume();
    MakeFloor(0.0f);
    // The brick starts inside, so the enter event must come from the overlap itself and not from
    // crossing an edge.
    Rigidbody* brick = MakeBox("Brick", {0.0f, 5.0f, 0.0f}, 0.5f);  // spawned inside the volume
    brick->GetComponent<BoxCollider>()->SetIsTrigger(true);
    brick->gameObject().AddComponent<SpawnedBrick>();
    auto* log = brick->gameObject().AddComponent<ContactRecorder>();
    // Another brick held in the volume below it: a trigger passes through it.
    Rigidbody* lying = MakeBox("Lying", {0.0f, 4.4f, 0.0f}, 0.5f);
    // Kinematic, it stays at 4.4 with its underside at 4.15. The falling brick leaves the volume
    // once its top drops below 4, so it is already clear of this one when it turns solid.
    lying->SetIsKinematic(true);

    ASSERT_TRUE(SettleAll());
    EXPECT_FALSE(brick->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_NEAR(brick->position().y, 0.25f, 0.02f) << "it lands on the floor";
    EXPECT_EQ(log->Count("enter SpawnVolume"), 1);
    EXPECT_EQ(log->Count("exit SpawnVolume"), 1);
    EXPECT_EQ(log->Count("hit Floor"), 1);
    EXPECT_EQ(log->Count("hit Lying"), 0);
}

TEST_F(TriggerTest, TriggerChildOfABodyFollowsItAndDisablingEndsTheOverlap) {
    GameObject* volume = MakeVolume();
    auto* volumeLog = volume->AddComponent<ContactRecorder>();
    Rigidbody* body = MakeBox("Body", {8.0f, 5.0f, 0.0f}, 0.5f);
    body->SetUseGravity(false);
    auto* sensorObject = GameObject::Create("Sensor", &body->transform());
    auto* sensor = sensorObject->AddComponent<SphereCollider>(glm::vec3(0.0f), 0.5f);
    sensor->SetIsTrigger(true);
    auto* bodyLog = body->gameObject().AddComponent<ContactRecorder>();

    body->SetVelocity({-6.0f, 0.0f, 0.0f});
    // At speed 6, seventy steps cover 7 units, from x 8 to x 1, while the volume's edge is at x 2.
    Step(70);  // now well inside the volume
    ASSERT_NEAR(body->position().x, 1.0f, 0.1f);
    body->SetVelocity({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(volumeLog->Count("enter Body"), 1);
    EXPECT_EQ(volumeLog->Count("enter Sensor"), 1);
    EXPECT_EQ(bodyLog->Count("enter SpawnVolume"), 2) << "once for the box, once for the sensor under it";

    sensor->SetEnabled(false);
    Step();
    EXPECT_EQ(volumeLog->Count("exit Sensor"), 1);
    // Ending the sensor's overlap must not end that of the box on the same body, because each
    // collider is tracked separately.
    EXPECT_EQ(volumeLog->Count("exit Body"), 0);
    Step(30);
    // The count is still one after more steps, so the disabled sensor has not entered again.
    EXPECT_EQ(volumeLog->Count("enter Sensor"), 1);
}

TEST_F(TriggerTest, StaticCollidersRaiseNothingAndIgnoredLayersPassSilently) {
    GameObject* volume = MakeVolume();
    auto* volumeLog = volume->AddComponent<ContactRecorder>();
    auto* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({1.4f, 5.0f, 0.0f});  // inside the volume, beside the drop
    wall->AddComponent<BoxCollider>();

    Physics::IgnoreLayerCollision(Layers::Default, Layers::DraggingBrick);
    // The pair is read back in the opposite order, which shows that the setting holds both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::DraggingBrick, Layers::Default));
    Rigidbody* box = MakeBox("Ghost", {0.0f, 8.0f, 0.0f}, 0.5f);
    box->gameObject().SetLayer(Layers::DraggingBrick);
    MakeFloor(0.0f);
    Step(150);
    EXPECT_TRUE(volumeLog->events.empty()) << "a static collider in a static trigger, and an ignored layer";
    EXPECT_LT(box->position().y, -1.0f) << "the ignored layer falls through the floor";

    Physics::IgnoreLayerCollision(Layers::Default, Layers::DraggingBrick, false);
    // After 2.5 seconds of falling the box is far below the floor and very fast, so both its place
    // and its speed are reset for the second drop.
    box->transform().SetPosition({0.0f, 8.0f, 0.0f});
    box->SetVelocity({0, 0, 0});
    ASSERT_TRUE(SettleAll());
    EXPECT_NEAR(box->position().y, 0.25f, 0.02f);
    // The first drop logged nothing, so this single entry belongs to the second one.
    EXPECT_EQ(volumeLog->Count("enter Ghost"), 1);
}

TEST_F(TriggerTest, DragPlanesAreHitByRaysButNotByBodies) {
    auto* plane = GameObject::Create("DragPlane");
    plane->SetLayer(Layers::DragPlane);
    plane->transform().SetPosition({0.0f, 2.0f, 0.0f});
    plane->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(10.0f, 0.01f, 10.0f));
    MakeFloor(0.0f);
    Rigidbody* brick = MakeBox("Brick", {0.0f, 4.0f, 0.0f}, 0.5f);
    ASSERT_TRUE(SettleAll());
    // The plane lies at y 2, between the brick's start and the floor, so a collision with it would
    // leave the brick resting above 2.
    EXPECT_NEAR(brick->position().y, 0.25f, 0.02f) << "fell through the drag plane";
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Ray({1.0f, 10.0f, 1.0f}, Vector3::down), hit, 100.0f, LayerMask::GetMask("DragPlane")));
    EXPECT_EQ(hit.collider->gameObject().name(), "DragPlane");
    // The loop also covers the DragPlane layer paired with itself, so two drag planes ignore each
    // other too.
    for (int layer = 0; layer < Layers::Count; ++layer)
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::DragPlane, layer)) << layer;
}
