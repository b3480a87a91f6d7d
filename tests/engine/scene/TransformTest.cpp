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
