/*
 * Runs rigid bodies through the simulation and checks where they end up, how fast they move and
 * when they sleep. Most tests build a small scene, advance it with Step or SettleAll, then read
 * the body or its Transform, sometimes with a ray cast as a second witness. Expected values come
 * from a step of 1/60 second and gravity of 9.81, with tolerances that leave room for contact and
 * integration error. Gravity is reached through static calls, so the test that changes it also
 * puts it back.
 */
#include <cmath>
#include <random>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

}  // namespace

TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloor) {
    MakeFloor(0.0f);
    Rigidbody* box = MakeBox("Box", {0.3f, 3.0f, -0.2f});
    // A turn about the vertical axis keeps the lower face level, so the resting height is still
    // half the box's size.
    box->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});

    // Half a second of falling covers about 1.2 units, so the box is still in the air when its
    // height is first checked.
    Step(30);
    EXPECT_LT(box->transform().position().y, 3.0f) << "the body drives its Transform while it falls";
    ASSERT_TRUE(SettleAll());
    EXPECT_TRUE(box->IsSleeping());
    glm::vec3 p = box->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);  // resting on its face, half its size above the floor
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.z, -0.2f, 0.05f);
    EXPECT_NEAR(glm::length(box->velocity()), 0.0f, 1e-3f);

    // Resting stays resting.
    Step(60);
    EXPECT_NEAR(box->transform().position().y, p.y, 1e-4f);
}

TEST_F(RigidbodyTest, ConvexAndSphereBodiesLandOnTheFloorToo) {
    MakeFloor(0.0f);
    auto* hullObject = GameObject::Create("Hull");
    hullObject->transform().SetPosition({-2.0f, 2.0f, 0.0f});
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.5f : -0.5f});
    // The three low bits of i pick the sign on each axis, giving the eight corners of a 1 by 0.5
    // by 1 block. For example i = 5, binary 101, gives (0.5, -0.25, 0.5).
    hullObject->AddComponent<ConvexMeshCollider>(corners);
    auto* hull = hullObject->AddComponent<Rigidbody>();

    auto* ballObject = GameObject::Create("Ball");
    ballObject->transform().SetPosition({2.0f, 2.0f, 0.0f});
    ballObject->AddComponent<SphereCollider>(glm::vec3(0.0f), 0.25f);
    auto* ball = ballObject->AddComponent<Rigidbody>();

    ASSERT_TRUE(SettleAll());
    // Hull and ball are both 0.25 from centre to underside, so they rest at the same height
    // despite their different shapes.
    EXPECT_NEAR(hull->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
}

TEST_F(RigidbodyTest, BodyMadeKinematicStopsAndKeepsItsPlace) {
    MakeFloor(0.0f);
    Rigidbody* box = MakeBox("Box", {0.0f, 5.0f, 0.0f});
    Step(20);
    glm::vec3 held = box->transform().position();
    // The body must already be moving for the next part to prove anything. Twenty steps drop it by
    // about 0.55, to roughly 4.45.
    ASSERT_LT(held.y, 4.8f);

    box->SetIsKinematic(true);
    Step(60);
    EXPECT_NEAR(glm::distance(box->transform().position(), held), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(box->velocity()), 0.0f, 1e-6f);

    // Game code moves a kinematic body by its Transform: ray casts find it there.
    box->transform().SetPosition({4.0f, 3.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({4.0f, 10.0f, 0.0f}, Vector3::down), hit));
    EXPECT_EQ(hit.rigidbody.Get(), box);
    // The box was put at y 3 and is 0.5 from centre to top. No step has run since the move, so the
    // query itself has to pick up the new Transform.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);

    // Back to simulated: it falls from where it was put, starting at rest.
    box->SetIsKinematic(false);
    Step(1);
    EXPECT_LT(box->velocity().y, 0.0f);
    // One step of gravity adds about 0.16 of downward speed. The earlier fall had reached about
    // 3.3, so this bound fails if that speed came back with the switch.
    EXPECT_GT(box->velocity().y, -0.5f);
    ASSERT_TRUE(SettleAll());
    EXPECT_NEAR(box->transform().position().x, 4.0f, 0.05f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesSimulatedBodies) {
    MakeFloor(0.0f);
    Rigidbody* pusher = MakeBox("Pusher", {-2.0f, 0.5f, 0.0f});
    pusher->SetIsKinematic(true);
    Rigidbody* box = MakeBox("Box", {0.0f, 0.5f, 0.0f});
    Step(5);
    for (int i = 0; i < 60; ++i) {
        // Each target is worked out from the current position, so the moves add up: 60 * 0.05 = 3
        // units, from x -2 to x 1.
        pusher->MovePosition(pusher->position() + glm::vec3(0.05f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4f);
    // The pusher's leading face ends at 1.5 and the box is 0.5 from centre to side, so its centre
    // should be near 2. The lower bound leaves some slack for contact.
    EXPECT_GT(box->position().x, 1.8f) << "the box was pushed ahead of the kinematic body";
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // Impulse and Force are divided by the mass, the other two are not; Force and Acceleration are
    // also multiplied by the step time. A Force of 12 on mass 2 gives 12 / 2 / 60 = 0.1, while an
    // Acceleration of 12 gives 0.2.
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expectedVx;  // after one step, mass 2, no gravity
    } cases[] = {
        {ForceMode::Impulse, {2, 0, 0}, 1.0f},
        {ForceMode::VelocityChange, {2, 0, 0}, 2.0f},
        {ForceMode::Force, {12, 0, 0}, 12.0f / 2.0f / 60.0f},
        {ForceMode::Acceleration, {12, 0, 0}, 12.0f / 60.0f},
    };
    for (const auto& c : cases) {
        Rigidbody* body = MakeBox("Body", {0.0f, 10.0f, 0.0f});
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        Step();
        body->AddForce(c.push, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        Step();  // continuous forces last one step; instant ones stay
        EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // Every case puts its body at the same spot, so the old one has to be gone before the next
        // is made, or the two would overlap and push each other.
        world().DestroyImmediate(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, GravityCanBeChangedAndRestored) {
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    Rigidbody* box = MakeBox("Box", {0.0f, 10.0f, 0.0f});
    glm::vec3 saved = Physics::gravity();
    Physics::SetGravity({0.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_NEAR(box->position().y, 10.0f, 1e-5f);
    Physics::SetGravity({0.0f, 9.81f, 0.0f});
    Step(30);
    // Half a second of upward pull lifts the box by about 1.2, comfortably past this bound.
    EXPECT_GT(box->position().y, 10.5f);
    Physics::SetGravity(saved);
    // The box is still rising at about 4.9 when gravity is restored. Thirty steps would only bring
    // it to a stop; sixty leave it falling at about 4.9.
    Step(60);
    EXPECT_LT(box->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody* box = MakeBox("Box", {0.0f, 10.0f, 0.0f});
    // X stays free, so the test shows that constraints hold back the chosen axes without stopping
    // the body altogether.
    box->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    box->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    box->AddTorque({0.0f, 0.0f, 5.0f}, ForceMode::VelocityChange);
    Step(30);
    EXPECT_NEAR(box->position().y, 10.0f, 1e-5f);
    // A speed of 3 over half a second gives 1.5.
    EXPECT_NEAR(box->position().x, 1.5f, 0.02f);
    EXPECT_NEAR(glm::length(box->angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    MakeFloor(0.0f);
    // An L of two cubes: the object's origin is on the first cube, the second hangs to its right.
    auto* root = GameObject::Create("L");
    root->transform().SetPosition({0.0f, 3.0f, 0.0f});
    root->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
    auto* arm = GameObject::Create("Arm", &root->transform());
    arm->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    arm->SetLayer(Layers::PickableBrick);
    auto* armCollider = arm->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
    auto* body = root->AddComponent<Rigidbody>();

    // The link from child collider to body is expected as soon as the Rigidbody is added, before
    // any step has run.
    EXPECT_EQ(armCollider->attachedRigidbody(), body);
    Step();
    // Two equal cubes centred at x 0 and x 1 balance halfway between them.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.5f, 1e-4f);
    ASSERT_TRUE(SettleAll());
    // Both cubes stand on the floor, side by side, and the child moved with the body.
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(arm->transform().position().y, 0.5f, 0.02f);
    Bounds armBounds = armCollider->bounds();
    EXPECT_NEAR(armBounds.min().y, 0.0f, 0.02f);
    EXPECT_NEAR(armBounds.size().x, 1.0f, 0.02f);

    // Ray casts tell the two children apart by their layers.
    glm::vec3 armTop = arm->transform().position() + glm::vec3(0, 2, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(armTop, Vector3::down), hit, 10.0f, LayerMask::GetMask("PickableBrick")));
    EXPECT_EQ(hit.collider.Get(), armCollider);
    EXPECT_EQ(hit.rigidbody.Get(), body);
    ASSERT_TRUE(Physics::Raycast(Ray(armTop, Vector3::down), hit, 10.0f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor") << "the arm is not on the Default layer";
}

TEST_F(RigidbodyTest, DisabledColliderLeavesTheSimulationAndComesBack) {
    MakeFloor(0.0f);
    Rigidbody* box = MakeBox("Box", {0.0f, 0.5f, 0.0f});
    auto* collider = box->GetComponent<BoxCollider>();
    ASSERT_TRUE(SettleAll());
    EXPECT_NE(collider->bounds().size(), glm::vec3(0.0f));

    collider->SetEnabled(false);
    // A disabled collider reports bounds of zero size, so callers cannot take its last volume from
    // here.
    EXPECT_EQ(collider->bounds().size(), glm::vec3(0.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor") << "a disabled collider is not hit";
    // The settled box has to start moving again once its support is gone. Half a second takes it
    // about 1.2 down, from 0.5 to below the floor's surface.
    Step(30);
    EXPECT_LT(box->position().y, 0.0f) << "with no solid collider the body falls through the floor";

    // The box is lifted clear and its falling speed cleared before the collider returns. Enabled
    // where it was, it would begin inside the floor.
    box->transform().SetPosition({0.0f, 2.0f, 0.0f});
    box->SetVelocity({0, 0, 0});
    collider->SetEnabled(true);
    ASSERT_TRUE(SettleAll());
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, CopiedBodyKeepsSettingsAndSimulatesOnItsOwn) {
    MakeFloor(0.0f);
    Rigidbody* original = MakeBox("Brick", {0.0f, 0.5f, 0.0f});
    original->SetMass(3.0f);
    original->SetDrag(0.5f);
    original->GetComponent<BoxCollider>()->SetIsTrigger(false);
    GameObject* copy = Instantiate(original->gameObject());
    // The copy is moved before any step runs, since it would otherwise start inside the original
    // and the two would be pushed apart.
    copy->transform().SetPosition({3.0f, 4.0f, 0.0f});
    auto* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->mass(), 3.0f);
    EXPECT_EQ(copyBody->drag(), 0.5f);
    ASSERT_TRUE(SettleAll());
    EXPECT_NEAR(copyBody->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copyBody->position().x, 3.0f, 0.05f);
    // The original has to stay put, which shows that placing and dropping the copy did not drive
    // the wrong body.
    EXPECT_NEAR(original->position().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    auto* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({5.0f, 0.0f, 0.0f});
    wall->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.05f, 4.0f, 4.0f));
    // The discrete run is the control: it shows that this speed really does skip the wall, so the
    // continuous result means something.
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        auto* ballObject = GameObject::Create("Bullet");
        ballObject->AddComponent<SphereCollider>(glm::vec3(0.0f), 0.1f);
        auto* ball = ballObject->AddComponent<Rigidbody>();
        ball->SetUseGravity(false);
        ball->SetCollisionDetectionMode(mode);
        Step();
        // The ball lands near x 2, 4 and 6. To touch the wall at the end of a step its centre
        // would need to be between 4.875 and 5.125, so stepping alone never notices it.
        ball->SetVelocity({120.0f, 0.0f, 0.0f});  // two units a step
        Step(10);
        if (mode == CollisionDetectionMode::Discrete)
            EXPECT_GT(ball->position().x, 5.0f) << "without sweeping it passes through the wall";
        else
            EXPECT_LT(ball->position().x, 5.0f) << "swept, it stops at the wall";
        world().DestroyImmediate(ballObject);
    }
}

TEST_F(RigidbodyTest, ADroppedPileSleepsSoonAfterItSettlesWithNoBrickLeftHangingInTheAir) {
    // Fifteen 2x4 bricks, turned at random, dropped in three layers onto each other.
    MakeFloor(0.0f);
    // The fixed seed repeats the same pile on each run with the same standard library. The draws
    // sit in braced lists, which are evaluated left to right, so their order is fixed as well.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> jitter(-0.15f, 0.15f), yaw(0.0f, 360.0f), tilt(-20.0f, 20.0f);
    std::vector<Rigidbody*> bricks;
    for (int i = 0; i < 15; ++i) {
        auto* brick = GameObject::Create("Brick" + std::to_string(i));
        // The remainder picks one of five columns and the quotient one of three layers. Brick 7
        // gets column 2 and layer 1, so it starts near x 0 at y 1.9.
        brick->transform().SetPosition({-2.0f + 1.0f * static_cast<float>(i % 5) + jitter(random),
                                        0.8f + 1.1f * static_cast<float>(i / 5), jitter(random)});
        brick->transform().SetEulerAngles({tilt(random), yaw(random), tilt(random)});
        brick->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.8f, 0.96f, 1.6f));
        bricks.push_back(brick->AddComponent<Rigidbody>());
    }
    auto* world = PhysicsWorld::Instance();
    const int frames = 90;  // 1.5 s of game time at one step a frame
    int frame = 0;
    // At least one step runs before the count may end the loop, so a count of zero before the
    // simulation has started is not taken for a settled pile. Afterwards frame holds the number of
    // steps taken.
    for (; frame < frames && !(frame > 0 && world->AwakeBodyCount() == 0); ++frame) Step();
    EXPECT_EQ(world->AwakeBodyCount(), 0) << "still awake after " << frame << " steps";

    // Asleep where they really rest: woken up, none of them falls or slides any further.
    std::vector<glm::vec3> resting;
    for (auto* b : bricks) resting.push_back(b->position());
    // A brick put to sleep in mid-air or while sliding would pass the count above. Waking them all
    // exposes it, as it would then move away from its recorded place.
    for (auto* b : bricks) b->WakeUp();
    Step(120);
    for (std::size_t i = 0; i < bricks.size(); ++i)
        EXPECT_LT(glm::length(bricks[i]->position() - resting[i]), 0.05f) << bricks[i]->gameObject().name();
    // The woken pile must also fall asleep again within those 120 steps.
    EXPECT_EQ(world->AwakeBodyCount(), 0);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody* box = MakeBox("Box", {0.0f, 10.0f, 0.0f});
    Step();
    box->Sleep();
    EXPECT_TRUE(box->IsSleeping());
    Step(30);
    // Awake, the box would have dropped about 1.2 units in these thirty steps.
    EXPECT_NEAR(box->position().y, 10.0f, 0.01f) << "a sleeping body does not fall";
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
    Step(30);
    EXPECT_LT(box->position().y, 9.0f);
    // A push wakes it too.
    box->Sleep();
    box->AddForce({0.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    // No step runs in between: the push itself has to wake the body.
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(RigidbodyTest, CollidersComeAndGoUnderALiveBody) {
    MakeFloor(0.0f);
    auto* root = GameObject::Create("Brick");
    root->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* main = root->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f));
    auto* top = GameObject::Create("Top", &root->transform());
    top->transform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    auto* topCollider = top->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.5f));
    auto* body = root->AddComponent<Rigidbody>();
    Step(20);

    // Solid to trigger and back, a child collider destroyed, a new one added: the body goes on.
    main->SetIsTrigger(true);
    // The body is still in the air here. After 25 steps it has fallen about 0.9, which leaves its
    // lower face some 0.6 above the floor, so the main box is solid again before it is needed for
    // landing.
    Step(5);
    main->SetIsTrigger(false);
    Destroy(topCollider);
    Step(5);
    auto* side = GameObject::Create("Side", &root->transform());
    side->transform().SetLocalPosition({0.75f, 0.0f, 0.0f});
    side->AddComponent<SphereCollider>(glm::vec3(0.0f), 0.25f);
    // The object goes after its collider was already destroyed on its own, so the body must cope
    // with both removals.
    Destroy(top);
    ASSERT_TRUE(SettleAll());
    // The new sphere hangs level with the main box and reaches down 0.25 against the box's 0.5, so
    // the box still sets the resting height.
    EXPECT_NEAR(body->position().y, 0.5f, 0.05f);
    RaycastHit hit;
    // The sphere's centre is at 0.75, beyond the main box's side at 0.5, so a ray straight down on
    // it meets the new collider first.
    ASSERT_TRUE(Physics::Raycast(Ray(side->transform().position() + glm::vec3(0, 3, 0), Vector3::down), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Side");
    EXPECT_EQ(hit.rigidbody.Get(), body);
}
