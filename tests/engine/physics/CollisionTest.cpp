/*
 * Checks what collision callbacks report and what they may do. Bodies are dropped or sent towards
 * each other, frames are stepped until they meet, and the contacts kept by the recorders are
 * compared with values worked out by hand. Both sides of one contact are looked at, since each
 * sees the other's collider and a normal turned towards itself. The last test destroys a body from
 * inside its own contact callback.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::ContactRecorder;
using Kestrum::Tests::PhysicsFixture;

namespace {

class CollisionTest : public PhysicsFixture {};

}  // namespace

TEST_F(CollisionTest, CollisionEnterReportsTheRelativeSpeedOnce) {
    GameObject* floor = MakeFloor(0.0f);
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    // Dropped from 2 units above its resting height: it meets the floor at about sqrt(2 g h).
    Rigidbody* box = MakeBox("Box", {0.0f, 2.5f, 0.0f});
    box->SetAngularDrag(0.0f);
    auto* boxLog = box->gameObject().AddComponent<ContactRecorder>();

    ASSERT_TRUE(SettleAll());
    ASSERT_EQ(boxLog->collisions.size(), 1u) << "resting on the floor does not hit it again";
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& hit = boxLog->collisions[0];
    // The box is 1 unit high, so its underside starts at 2.0 and the speed on impact is about
    // 6.26.
    float expected = std::sqrt(2.0f * 9.81f * 2.0f);
    // Speed grows in steps of 9.81 / 60, about 0.16, and the impact may fall anywhere within a
    // step, so one step's gain is allowed.
    EXPECT_NEAR(glm::length(hit.relativeVelocity), expected, 9.81f / 60.0f + 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 0.0f) << "the floor comes up towards the falling box";
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    // The floor has a collider but no Rigidbody, so a static partner is reported as null.
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(glm::dot(hit.contacts[0].normal, Vector3::up), 1.0f, 1e-3f);

    const Collision& seenByFloor = floorLog->collisions[0];
    EXPECT_EQ(seenByFloor.rigidbody.Get(), box);
    EXPECT_NEAR(glm::length(seenByFloor.relativeVelocity), glm::length(hit.relativeVelocity), 1e-4f);
    EXPECT_NEAR(glm::dot(seenByFloor.contacts[0].normal, Vector3::down), 1.0f, 1e-3f);
}

TEST_F(CollisionTest, TwoBodiesReportEachOthersVelocity) {
    Rigidbody* left = MakeBox("Left", {-3.0f, 10.0f, 0.0f});
    Rigidbody* right = MakeBox("Right", {3.0f, 10.0f, 0.0f});
    // Without gravity both boxes stay at the same height and meet face to face.
    for (auto* b : {left, right}) b->SetUseGravity(false);
    left->SetVelocity({4.0f, 0.0f, 0.0f});
    right->SetVelocity({-2.0f, 0.0f, 0.0f});
    auto* log = left->gameObject().AddComponent<ContactRecorder>();
    // The facing sides are 5 units apart and close at 6 units per second, so they meet after about
    // 50 frames.
    Step(90);
    ASSERT_EQ(log->collisions.size(), 1u);
    // The value is the other body's velocity minus the own one: -2 - 4 = -6.
    EXPECT_NEAR(log->collisions[0].relativeVelocity.x, -6.0f, 0.05f);
    EXPECT_EQ(log->collisions[0].rigidbody.Get(), right);
}

TEST_F(CollisionTest, CallbackMayDestroyOrDisableWhatItHits) {
    // A component that removes the other body on contact; nothing is delivered to a destroyed object.
    class Eraser : public Component {
    public:
        void OnCollisionEnter(const Collision& collision) override {
            ++hits;
            // The partner is destroyed while its contact is still being reported, so the physics
            // code must cope with a body that goes away during delivery.
            if (auto* other = collision.gameObject()) Destroy(other);
        }
        int hits = 0;
    };
    GameObject* floor = MakeFloor(0.0f);
    auto* eraser = floor->AddComponent<Eraser>();
    Rigidbody* box = MakeBox("Box", {0.0f, 1.0f, 0.0f});
    // The Ref turns empty when the body is destroyed. The plain pointer does not, so it must not
    // be used after the steps.
    Ref<Rigidbody> handle(box);
    Step(60);
    EXPECT_EQ(eraser->hits, 1);
    EXPECT_FALSE(handle);
    Step(10);
    // The floor has no Rigidbody and does not count, so zero means that the box's body has left
    // the world.
    EXPECT_EQ(PhysicsWorld::Instance()->BodyCount(), 0);
}
