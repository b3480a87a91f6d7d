// Camera conversions and renderer bounds: plain maths that works without a GPU.
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Each axis may be off by eps on its own, so the distance between the points can be a little
// larger than eps.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Gives each test an empty scene, so the only cameras are those the test makes. The camera counts
// and Camera::main() checks depend on that.
class CameraMathTest : public EngineFixture {
protected:
    // The base class goes first, because world() is used right after it.
    void SetUp() override {
        EngineFixture::SetUp();
        world().RegisterScene("Test", [](Scene&) {});
        world().LoadScene("Test");
    }
    // Angles are in degrees. The returned pointer is not owned by the caller and is valid only
    // while the camera's object exists.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler) {
        auto* object = GameObject::Create("Camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraMathTest, ScreenIsPixelsFromTheBottomLeftAndTheViewIsNotMirrored) {
    // The headless screen is 540 x 960.
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->SetFieldOfView(60.0f);
    // Half of the 60 degree vertical field of view is 30 degrees, so at distance 10 the view
    // reaches tan(30) x 10, about 5.77, above its centre.
    const float top = std::tan(glm::radians(30.0f)) * 10.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "centre");
    ExpectNear(camera->WorldToScreenPoint({0, top, 10}), {270, 960, 10}, 1e-2f, "top edge");
    ExpectNear(camera->WorldToScreenPoint({0, -top, 10}), {270, 0, 10}, 1e-2f, "bottom edge");
    // The width follows from the aspect ratio: 5.77 x 540 / 960 is about 3.25. Positive x must
    // land at pixel 540; a mirrored view would give 0.
    ExpectNear(camera->WorldToScreenPoint({top * 540.0f / 960.0f, 0, 10}), {540, 480, 10}, 1e-2f, "right edge");
    // The same height at twice the distance fills half as much of the view, so the offset from the
    // centre drops from 0.5 to 0.25.
    ExpectNear(camera->WorldToViewportPoint({0, top, 20}), {0.5f, 0.5f + 0.25f, 20}, 1e-4f,
               "half way up, twice as far");
}

TEST_F(CameraMathTest, ConversionsRoundTripAndRaysPassThroughThePoint) {
    struct Case {
        const char* what;
        bool orthographic;
        glm::vec3 position, euler;
        Rect rect;
        float fov;
    } cases[] = {
        {"perspective, full screen", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, 60.0f},
        {"perspective, turned and raised", false, {3, 8, -12}, {35, -20, 0}, {0, 0, 1, 1}, 45.0f},
        {"perspective, upper half viewport", false, {1, 2, -5}, {10, 30, 5}, {0, 0.5f, 1, 0.5f}, 50.0f},
        {"orthographic, lower left quarter", true, {-2, 10, 0}, {90, 0, 0}, {0, 0, 0.5f, 0.5f}, 60.0f},
        {"orthographic, full screen, rolled", true, {0, 1, -4}, {0, 0, 30}, {0, 0, 1, 1}, 60.0f},
    };
    // Given in the camera's own space with z from 1 to 12, so every point lies ahead of the camera
    // whatever its position and rotation.
    const glm::vec3 points[] = {{0.5f, 0.2f, 3.0f}, {-1.0f, 3.0f, 6.0f}, {2.0f, -1.0f, 12.0f}, {0.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        Camera* camera = MakeCamera(c.position, c.euler);
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(4.0f);
        camera->SetRect(c.rect);
        camera->SetFieldOfView(c.fov);
        for (const glm::vec3& local : points) {
            // Points in front of the camera, wherever it looks.
            const glm::vec3 world = camera->transform().TransformPoint(local);
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            // The camera's object is not scaled, so the local z is also the distance in world
            // units.
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.what << ": z is the distance in front of the camera";
            // The way back works only because z carries the distance; x and y alone would describe
            // a whole line of points.
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, std::string(c.what) + ": screen round trip");
            const glm::vec3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 2e-3f,
                       std::string(c.what) + ": viewport round trip");
            ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f,
                       std::string(c.what) + ": viewport to screen");

            const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
            // Projects the offset to the point onto the ray. The result is a distance only if the
            // direction has length one, so a direction of another length would fail the check on
            // GetPoint below.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << c.what;
            EXPECT_LT(glm::length(ray.GetPoint(along) - world), 2e-3f) << c.what << ": the ray misses the point";
            // The distance is measured along the view direction, not along the ray, because a
            // slanted ray travels further to reach the same plane.
            EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                        camera->nearClipPlane(), 1e-3f)
                << c.what << ": rays start on the near plane";
        }
        GameObject& object = camera->gameObject();
        // Removes the camera at once, so the next case starts without it.
        world().DestroyImmediate(&object);
    }
}

TEST_F(CameraMathTest, ViewportRectangleDecidesPixelsAspectAndScreenMapping) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->SetRect({0.0f, 0.5f, 1.0f, 0.5f});
    // The rectangle is in fractions of the 540 x 960 screen with y counted from the bottom, so a y
    // of 0.5 starts at pixel 480.
    EXPECT_EQ(camera->pixelRect(), Rect(0, 480, 540, 480));
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 480.0f);
    // The middle of the view is the middle of the upper half of the screen.
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(screen.x, 270.0f, 1e-3f);
    // The viewport starts at 480 and is 480 high, so its middle is 480 + 240 = 720.
    EXPECT_NEAR(screen.y, 720.0f, 1e-3f);
    // A press in the lower half lies below the camera's viewport.
    EXPECT_LT(camera->ScreenToViewportPoint({270, 200, 0}).y, 0.0f);

    // Rectangles reaching out of the screen are clipped to it.
    camera->SetRect({-0.5f, 0.0f, 1.0f, 1.0f});
    // Unclipped, the rectangle would run from pixel -270 to 270; the part left of the screen is
    // cut away and 270 pixels of width remain.
    EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 270, 960));
    // A width of zero would give an aspect of zero and spoil the projection, hence the fallback
    // checked below.
    camera->SetRect({0.2f, 0.2f, 0.0f, 0.5f});
    EXPECT_EQ(camera->pixelRect().width, 0.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);  // an empty viewport falls back to the screen's

    // A camera with a target texture measures its viewport in the texture's pixels.
    camera->SetRect({0, 0, 1, 1});
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 256, 128));
    // 256 / 128; the size of the screen no longer plays a part.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraMathTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    const float aspect = camera->aspect();
    // With size 2 and aspect 0.5625 the view reaches 2 up and 1.125 to the right. The camera
    // stands at z = -10, so the point at z = 0 is 10 away.
    ExpectNear(camera->WorldToViewportPoint({2.0f * aspect, 2.0f, 0.0f}), {1, 1, 10}, 1e-4f, "upper right corner");
    ExpectNear(camera->WorldToViewportPoint({-2.0f * aspect, -2.0f, 30.0f}), {0, 0, 40}, 1e-4f,
               "depth does not shrink");
    // Deliberately off centre, where a perspective ray would be tilted; here it still points
    // straight ahead.
    const Ray ray = camera->ViewportPointToRay(glm::vec2(0.25f, 0.75f));
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "orthographic rays are parallel");
}

TEST_F(CameraMathTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    // Stays enabled but never gets the tag, so it is counted among the cameras yet never becomes
    // the main one.
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), nullptr);
    first->gameObject().SetTag("MainCamera");
    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Switching off the object hides its camera just as disabling the component does.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Only "other" is left, because the list leaves out disabled cameras and those on inactive
    // objects.
    ASSERT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::allCameras().front(), other);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // "first" is back beside "other", while "second" still sits on an inactive object.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(CameraMathTest, RendererBoundsFollowTheTransformAndTheMesh) {
    auto* parent = GameObject::Create("Parent");
    auto* brick = GameObject::Create("Brick", &parent->transform());
    brick->AddComponent<MeshFilter>(Primitives::Cube());
    auto* renderer = brick->AddComponent<MeshRenderer>();
    brick->transform().SetLocalPosition({1, 0, 0});
    brick->transform().SetLocalScale({2, 1, 1});
    // The unit cube is doubled along x and moved by 1, so it spans 0 to 2 on x and its centre lies
    // at 1.
    ExpectNear(renderer->bounds().center, {1, 0, 0}, 1e-5f, "centre");
    ExpectNear(renderer->bounds().size(), {2, 1, 1}, 1e-5f, "scaled size");

    // Moving or turning the parent moves the bounds: the cached box must not go stale.
    parent->transform().SetPosition({0, 5, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // A quarter turn about y carries the local offset (1, 0, 0) to (0, 0, -1), and the parent's
    // height of 5 is added.
    ExpectNear(renderer->bounds().center, {0, 5, -1}, 1e-4f, "centre after the parent turned");
    // The side of length 2 lay along x and now lies along z.
    ExpectNear(renderer->bounds().size(), {1, 1, 2}, 1e-4f, "size after the parent turned");

    // A new mesh gives new bounds, and so does a change of the shared mesh.
    brick->GetComponent<MeshFilter>()->SetSharedMesh(Primitives::Brick(2, 4));
    const Bounds brickLocal = Primitives::Brick(2, 4)->bounds();
    // The brick's local x is doubled by the scale and turned onto world z, so that is where its
    // length shows.
    EXPECT_NEAR(renderer->bounds().size().z, brickLocal.size().x * 2.0f, 1e-4f);
    auto mesh = brick->GetComponent<MeshFilter>()->mesh();  // this object's own copy
    // These vertices span 1 x 3 x 0 locally. Doubling x and turning it onto z gives the 0 x 3 x 2
    // expected below.
    mesh->SetVertices({{0, 0, 0}, {0, 3, 0}, {1, 0, 0}});
    ExpectNear(renderer->bounds().size(), {0, 3, 2}, 1e-4f, "size after the mesh changed");
    EXPECT_NE(Primitives::Brick(2, 4)->vertexCount(), 3) << "changing the own copy left the shared mesh alone";

    // Without a mesh the bounds are the position.
    brick->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    // The box has no size but sits at the object's world position, not at the origin.
    EXPECT_EQ(renderer->bounds(), Bounds(brick->transform().position(), glm::vec3(0.0f)));
}

}  // namespace
}  // namespace Kestrum::Tests
