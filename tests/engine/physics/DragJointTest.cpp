/*
 * Checks dragging a body by a joint the way a finger would. The fixture rests a small brick on a
 * floor and puts the joint on an object of its own. A test moves the anchor first, then connects
 * the body, and afterwards moves the anchor while stepping frames, so the body is pulled along
 * until it is released, made kinematic or destroyed.
 */
#include "PhysicsFixture.h"
#include "engine/physics/DragJoint.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::PhysicsFixture;

namespace {

class DragJointTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The base class must run first, since it creates the engine that the objects below belong
        // to.
        PhysicsFixture::SetUp();
        MakeFloor(0.0f);
        // Half of its size of 0.5 puts the brick's underside exactly on the floor at height 0.
        brick = MakeBox("Brick", {0.0f, 0.25f, 0.0f}, 0.5f);
        auto* holder = GameObject::Create("DragJoint");
        joint = holder->AddComponent<DragJoint>();
        ASSERT_TRUE(SettleAll());
    }
    Rigidbody* brick = nullptr;
    DragJoint* joint = nullptr;
};

}  // namespace

TEST_F(DragJointTest, JointDragsTheBodyAndReleasesIt) {
    // The finger presses on the brick's top: the joint goes there and takes the brick.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::down), hit));
    ASSERT_EQ(hit.rigidbody.Get(), brick);
    joint->SetAnchor(hit.point);
    // The body is taken hold of at the point where the anchor stands at this moment, so the anchor
    // has to be placed first.
    joint->SetConnectedBody(hit.rigidbody.Get());
    EXPECT_EQ(joint->connectedBody(), brick);
    EXPECT_NEAR(glm::distance(joint->connectedAnchorWorld(), hit.point), 0.0f, 1e-4f);

    // The finger slides 3 units along x over a second, on the plane at the touch height.
    for (int i = 1; i <= 60; ++i) {
        // Each frame moves the anchor by 3 / 60 = 0.05 units.
        joint->SetAnchor(hit.point + glm::vec3(3.0f * static_cast<float>(i) / 60.0f, 0.0f, 0.0f));
        Step();
    }
    // The brick trails behind the anchor, so it gets half a second to catch up.
    Step(30);
    EXPECT_NEAR(brick->position().x, 3.0f, 0.25f) << "the brick follows the finger";
    EXPECT_FALSE(brick->IsSleeping());

    // Released, it stays where it was left and ignores the finger.
    joint->Release();
    EXPECT_EQ(joint->connectedBody(), nullptr);
    float releasedAt = brick->position().x;
    for (int i = 1; i <= 30; ++i) {
        // The anchor jumps to x = -3, far on the other side, where a joint still holding on would
        // visibly pull the brick back.
        joint->SetAnchor(hit.point + glm::vec3(-3.0f, 0.0f, 0.0f));
        Step();
    }
    ASSERT_TRUE(SettleAll());
    EXPECT_NEAR(brick->position().x, releasedAt, 0.3f);
    EXPECT_NEAR(brick->position().y, 0.25f, 0.02f);
}

TEST_F(DragJointTest, KinematicOrDestroyedBodiesAreNotPulled) {
    joint->SetAnchor(brick->position() + glm::vec3(0.0f, 0.25f, 0.0f));
    joint->SetConnectedBody(brick);
    // The joint stays connected while the body is kinematic, so the pull resumes below without
    // connecting again.
    brick->SetIsKinematic(true);
    joint->SetAnchor({2.0f, 0.5f, 0.0f});
    Step(30);
    EXPECT_NEAR(brick->position().x, 0.0f, 1e-4f);

    brick->SetIsKinematic(false);
    Step(30);
    EXPECT_GT(brick->position().x, 1.0f) << "pulled again once simulated";

    Destroy(&brick->gameObject());
    Step(5);
    // The joint lives on its own object and survives the brick, so it has to report null instead
    // of a destroyed body.
    EXPECT_EQ(joint->connectedBody(), nullptr);
}
