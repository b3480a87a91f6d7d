/*
 * Casts a downward ray at three stacked static slabs and checks which collider is hit, how far
 * away it is, and how layer masks, ray length and trigger settings change the answer. SetUp builds
 * a fresh stack for each test, and the tests compare hits with the stored slab pointers. The
 * expected numbers all follow from the ray starting at y 5 and each slab's upper face lying 0.1
 * above its centre. No test steps the simulation, so moves, layer changes and disabled objects
 * must show up in the very next query.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"

using namespace Kestrum::Engine;
using Kestrum::Tests::PhysicsFixture;

namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Three static slabs stacked below a downward ray: Default at y 1, PickableBrick at y 0, DragPlane at y -1.
    void SetUp() override {
        PhysicsFixture::SetUp();
        top = Slab("Top", 1.0f, Layers::Default);
        middle = Slab("Middle", 0.0f, Layers::PickableBrick);
        bottom = Slab("Bottom", -1.0f, Layers::DragPlane);
    }
    // The box is 0.2 thick and 4 wide, so a slab at height y has its upper face at y + 0.1 and
    // reaches 2 units from its centre along x and z.
    BoxCollider* Slab(const std::string& name, float y, int layer) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({0.0f, y, 0.0f});
        go->SetLayer(layer);
        return go->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(4.0f, 0.2f, 4.0f));
    }
    // The ray runs off centre, so a hit point that merely repeated the slab's own x of 0 would
    // fail the check for x 0.5.
    Ray down{{0.5f, 5.0f, 0.25f}, Vector3::down};
    BoxCollider* top = nullptr;
    BoxCollider* middle = nullptr;
    BoxCollider* bottom = nullptr;
};

}  // namespace

TEST_F(RaycastTest, LayerTableAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("PickableBrick"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("DragPlane"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("DraggingBrick"), 10);
    EXPECT_EQ(LayerMask::LayerToName(9), "DragPlane");
    EXPECT_EQ(LayerMask::GetMask("Default", "PickableBrick").value, (1 << 0) | (1 << 8));
    // The capture has to exist before the unknown names are looked up, or their warnings would not
    // be recorded.
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // An unknown name adds no bit to the mask: its index of -1 is not used as a shift, and the
    // known layer beside it still counts.
    EXPECT_EQ(LayerMask::GetMask("DragPlane", "NoSuchLayer").value, 1 << 9);
    EXPECT_TRUE(log.Contains("Unknown layer NoSuchLayer", LogLevel::Warning));
}

TEST_F(RaycastTest, NearestHitRespectsMaskAndDistance) {
    // Distances are 5 minus the height of the upper face: top 5 - 1.1 = 3.9, middle 5 - 0.1 = 4.9,
    // bottom 5 + 0.9 = 5.9. A limit of 5.8 therefore ends just above the bottom slab.
    struct Case {
        int mask;
        float maxDistance;
        const BoxCollider* expected;  // null: no hit
        float distance;
    } cases[] = {
        {Physics::DefaultRaycastLayers, Physics::Infinity, top, 3.9f},
        {LayerMask::GetMask("PickableBrick"), 100.0f, middle, 4.9f},
        {LayerMask::GetMask("DragPlane"), 100.0f, bottom, 5.9f},
        {LayerMask::GetMask("PickableBrick", "DragPlane"), 100.0f, middle, 4.9f},
        {LayerMask::GetMask("DragPlane"), 5.8f, nullptr, 0.0f},  // stops short of the slab
        {LayerMask::GetMask("DraggingBrick"), 100.0f, nullptr, 0.0f},
        {0, 100.0f, nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(down, hit, c.maxDistance, c.mask);
        // A mismatch ends the test here, so the fields of hit are not compared after a cast that
        // wrongly missed.
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.collider.Get(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 5.0f - c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
        EXPECT_NEAR(glm::dot(hit.normal, Vector3::up), 1.0f, 1e-3f);
        // The slabs have no Rigidbody, so the hit must report none.
        EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    }
}

TEST_F(RaycastTest, RaycastAllAnswersEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll(down, 100.0f, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.Get(), top);
    EXPECT_EQ(hits[1].collider.Get(), middle);
    EXPECT_EQ(hits[2].collider.Get(), bottom);
    // A length of 5 takes in the faces at 3.9 and 4.9 but not the one at 5.9.
    EXPECT_EQ(Physics::RaycastAll(down, 5.0f, Physics::AllLayers).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(down, 100.0f, LayerMask::GetMask("Default", "DragPlane")).size(), 2u);
    // At x 10 and z 10 the ray passes well outside the slabs, which end at 2.
    EXPECT_TRUE(Physics::RaycastAll(Ray({10, 5, 10}, Vector3::down)).empty());
}

TEST_F(RaycastTest, TriggersAreHitUnlessLeftOut) {
    top->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), top);
    // The last argument leaves triggers out, so the ray goes on through the top slab and finds the
    // solid one beneath it.
    ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Physics::AllLayers, false));
    EXPECT_EQ(hit.collider.Get(), middle);
    EXPECT_EQ(Physics::RaycastAll(down, 100.0f, Physics::AllLayers, false).size(), 2u);
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    top->gameObject().SetLayer(Layers::IgnoreRaycast);
    RaycastHit hit;
    // With no mask given, the default layers apply and the ray skips the top slab; AllLayers below
    // brings it back.
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider.Get(), middle);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), top);
}

TEST_F(RaycastTest, MovedAndDisabledCollidersAreSeenAtOnce) {
    top->transform().SetPosition({0.0f, 2.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);

    top->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), middle);
    top->gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(down, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), top);

    // A slab scaled up is hit where its scaled face is.
    top->transform().SetLocalScale({1.0f, 5.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    // Scaling y by 5 turns the half height of 0.1 into 0.5, so the face lies at 2 + 0.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, RayAgainstOneColliderAndAlongTheSide) {
    RaycastHit hit;
    // The query goes to one collider, so the two slabs above it do not block the ray.
    ASSERT_TRUE(bottom->Raycast(down, hit, 100.0f));
    EXPECT_EQ(hit.collider.Get(), bottom);
    EXPECT_NEAR(hit.distance, 5.9f, 1e-3f);
    EXPECT_FALSE(bottom->Raycast(down, hit, 2.0f));

    // From the side, the normal faces back along the ray.
    ASSERT_TRUE(Physics::Raycast(Ray({-10.0f, 1.0f, 0.0f}, Vector3::right), hit));
    EXPECT_EQ(hit.collider.Get(), top);
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, Vector3::left), 1.0f, 1e-3f);
    // A ray with no direction hits nothing, even though it starts right above the stack.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, glm::vec3(0.0f)), hit));
}

TEST_F(RaycastTest, BoundsOfCollidersInTheWorld) {
    Bounds b = top->bounds();
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 4.0f, 1e-5f);
    top->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    b = top->bounds();
    // The bounds stay aligned to the world axes, so a square of side 4 turned by 45 degrees needs
    // its diagonal, about 5.657, along x.
    EXPECT_NEAR(b.size().x, 4.0f * std::sqrt(2.0f), 1e-4f);

    auto* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({1, 2, 3});
    ball->transform().SetLocalScale({2, 1, 1});
    auto* sphere = ball->AddComponent<SphereCollider>(glm::vec3(0.5f, 0, 0), 0.5f);
    b = sphere->bounds();
    // The local centre is scaled before it is moved: 1 + 0.5 * 2 = 2. The radius grows along x in
    // the same way, 0.5 * 2 = 1.
    EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
}
