#include <glm/gtc/epsilon.hpp>

#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // Yaw 90 turns forward (z) to the right (x) in a left-handed y-up world.
    EXPECT_TRUE(Near(EulerToQuat({0, 90, 0}) * Vector3::forward, Vector3::right));
    // Pitch 90 turns forward down.
    EXPECT_TRUE(Near(EulerToQuat({90, 0, 0}) * Vector3::forward, Vector3::down));
    // z first, then x, then y: the same as composing single-axis rotations in that order.
    glm::vec3 e{30, 45, 60};
    glm::quat composed = EulerToQuat({0, e.y, 0}) * EulerToQuat({e.x, 0, 0}) * EulerToQuat({0, 0, e.z});
    glm::vec3 v{0.3f, -0.2f, 0.9f};
    EXPECT_TRUE(Near(EulerToQuat(e) * v, composed * v));
    const glm::vec3 angles[] = {{30, 45, 60}, {0, 350, 0}, {10, 200, 300}, {80, 10, 5}, {0, 0, 0}};
    for (auto a : angles) EXPECT_TRUE(Near(QuatToEuler(EulerToQuat(a)), a, 1e-2f)) << a.x << " " << a.y << " " << a.z;
}

class TransformHierarchy : public Kestrum::Tests::EngineFixture {};

TEST_F(TransformHierarchy, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    child->transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
    EXPECT_EQ(parent->transform().childCount(), 0);
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(child->transform().position(), parent->transform().TransformPoint({12, 0, 0})));
}

TEST_F(TransformHierarchy, SiblingOrderAndLookAt) {
    GameObject* p = GameObject::Create("p");
    auto* a = GameObject::Create("a", &p->transform());
    auto* b = GameObject::Create("b", &p->transform());
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform().Find("a"), &a->transform());

    GameObject* cam = GameObject::Create("cam");
    cam->transform().SetPosition({0, 0, -5});
    cam->transform().LookAt({5, 0, -5});
    EXPECT_TRUE(Near(cam->transform().forward(), Vector3::right));
    EXPECT_TRUE(Near(cam->transform().up(), Vector3::up));
}

// A move of an ancestor skips subtrees that are already stale. Whoever looked at a transform since
// it went stale, through its pose or only its version, still sees the next move.
TEST_F(TransformHierarchy, EveryReaderSeesEachMoveOfAnAncestor) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &child->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& r = root->transform();
    Transform& c = child->transform();
    Transform& l = leaf->transform();

    const std::uint64_t leafSeen = l.version();
    r.SetPosition({1, 0, 0});
    r.SetPosition({2, 0, 0});  // the subtree is stale already
    EXPECT_NE(l.version(), leafSeen);
    EXPECT_TRUE(Near(l.position(), {2, 1, 1}));

    // Only the middle looked at since: the leaf, stale and unread, still differs from what was read.
    const std::uint64_t leafBefore = l.version();
    r.SetPosition({3, 0, 0});
    const std::uint64_t childSeen = c.version();
    r.SetPositionAndRotation({4, 0, 0}, EulerToQuat({0, 90, 0}));
    EXPECT_NE(c.version(), childSeen);
    EXPECT_NE(l.version(), leafBefore);
    EXPECT_TRUE(Near(c.position(), {4, 1, 0}));
    EXPECT_TRUE(Near(l.position(), {5, 1, 0}));

    // A version read without the pose counts as a look: the next move is seen.
    const std::uint64_t versionOnly = l.version();
    r.SetPosition({0, 0, 0});
    EXPECT_NE(l.version(), versionOnly);
    EXPECT_TRUE(Near(l.position(), {1, 1, 0}));

    // Reparenting a stale subtree under a moved parent keeps the world pose and is seen too.
    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({0, 5, 0});
    const std::uint64_t beforeReparent = l.version();
    c.SetParent(&other->transform(), true);
    other->transform().SetPosition({0, 6, 0});
    EXPECT_NE(l.version(), beforeReparent);
    EXPECT_TRUE(Near(l.position(), {1, 2, 0}));
}
