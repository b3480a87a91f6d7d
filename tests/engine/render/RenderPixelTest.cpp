// Offscreen frames checked pixel by pixel: viewports, render textures, blending order, outlines,
// batching counters, culling, shadows and broken shaders. The screen is 64 x 64.
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

class RenderPixelTest : public RenderFixture {};

TEST_F(RenderPixelTest, StackedCamerasDrawOnlyInsideTheirViewportRectangles) {
    // The lower half shows the box view, the upper half the model view, as in the game screen.
    Camera* lower = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    lower->SetRect({0.0f, 0.0f, 1.0f, 0.5f});
    lower->SetBackgroundColor(kRed);
    lower->SetCullingMask(1u << 0);
    Camera* upper = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    upper->SetRect({0.0f, 0.5f, 1.0f, 0.5f});
    upper->SetBackgroundColor(kBlue);
    upper->SetCullingMask(1u << 8);
    upper->SetDepth(1.0f);
    AddMesh("Seen below", Primitives::Quad(), Unlit(kGreen), {0, 0, 0}, glm::vec3(0.5f));
    GameObject* onlyAbove = AddMesh("Seen above", Primitives::Quad(), Unlit(kWhite), {0, 0, 0}, glm::vec3(0.5f));
    onlyAbove->SetLayer(8);
    Step();

    // Each quad sits in the middle of its own viewport: (32, 16) below, (32, 48) above.
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 16), kGreen));
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 48), kWhite));
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 2), kRed));
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 30), kRed));
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 33), kBlue));
    EXPECT_TRUE(ColorNear(ScreenPixel(61, 61), kBlue));
    // The viewport is 64 x 32: a square of half the view's height is 8 pixels wide.
    EXPECT_TRUE(ColorNear(ScreenPixel(32 - 3, 16), kGreen));
    EXPECT_TRUE(ColorNear(ScreenPixel(32 - 6, 16), kRed));

    // Widening the upper view over the whole screen with a depth-only clear keeps the lower picture.
    upper->SetRect({0, 0, 1, 1});
    upper->SetClearFlags(CameraClearFlags::Depth);
    Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 2), kRed));
    const glm::vec4 background{DefaultClearColor[0], DefaultClearColor[1], DefaultClearColor[2], 1};
    EXPECT_TRUE(ColorNear(ScreenPixel(2, 61), background)) << "nothing was drawn there this frame";
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 32), kWhite));
    EXPECT_EQ(renderer().lastFrameStats().camerasRendered, 2);
    if (HasFailure()) SaveScreen("viewport_rect");
}

TEST_F(RenderPixelTest, OrthographicPictureIsRenderedIntoATextureAndReadBack) {
    // The instruction picture: a disabled orthographic camera rendered by hand into a render texture.
    auto target = std::make_shared<RenderTexture>(32, 16);
    ASSERT_TRUE(RenderTexture::SupportsDepthStencilFormat(DepthStencilFormat::D24S8));
    Camera* picture = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    picture->SetTargetTexture(target);
    picture->SetBackgroundColor({0, 0, 0, 0});
    picture->gameObject().SetActive(false);
    // Red fills the left half (x < 0); a green square sits in the upper right corner.
    AddMesh("Left", Primitives::Quad(), Unlit(kRed), {-1.0f, 0, 0}, {2.0f, 2.0f, 1.0f});
    AddMesh("Corner", Primitives::Quad(), Unlit(kGreen), {1.5f, 0.5f, -0.1f}, {0.5f, 0.5f, 1.0f});

    ASSERT_TRUE(picture->Render());
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.ReadPixels(*target));
    ASSERT_EQ(texture.width(), 32);
    ASSERT_EQ(texture.height(), 16);
    EXPECT_TRUE(ColorNear(texture.GetPixel(4, 8), kRed));
    EXPECT_TRUE(ColorNear(texture.GetPixel(20, 8), {0, 0, 0, 0})) << "the background keeps its transparency";
    // The view is 4 x 2 units over 32 x 16 pixels: (1.5, 0.5) is pixel (28, 12), counted from the bottom.
    EXPECT_TRUE(ColorNear(texture.GetPixel(28, 12), kGreen));
    EXPECT_TRUE(ColorNear(texture.GetPixel(28, 3), {0, 0, 0, 0}));

    // An enabled camera with a target texture draws before the screen cameras of the same frame,
    // so a screen camera can show its picture at once.
    picture->gameObject().SetActive(true);
    picture->SetDepth(10.0f);
    engine->world().Find("Left")->SetLayer(3);
    engine->world().Find("Corner")->SetLayer(3);
    picture->SetCullingMask(1u << 3);
    Camera* screen = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    screen->SetCullingMask(1u << 0);
    auto showsPicture = Unlit(kWhite);
    showsPicture->SetMainTexture(target);
    AddMesh("Screen", Primitives::Quad(), showsPicture, {0, 0, 0}, {2.0f, 2.0f, 1.0f});
    Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(24, 32), kRed)) << "left half of the picture, on the quad";
    EXPECT_TRUE(ColorNear(ScreenPixel(40, 32), kBlack));
    if (HasFailure()) SaveScreen("render_texture");
}

TEST_F(RenderPixelTest, TransparentMaterialsBlendAfterOpaqueOnesBackToFront) {
    AddCamera({0, 0, -10}, {0, 0, 0}, true, 1.0f);
    // Made in the worst order: nearest first, the opaque one last.
    AddMesh("Near", Primitives::Quad(), Unlit({0, 1, 0, 0.5f}, true), {0, 0, 3});
    AddMesh("Far", Primitives::Quad(), Unlit({0, 0, 1, 0.5f}, true), {0, 0, 4});
    AddMesh("Opaque", Primitives::Quad(), Unlit(kRed), {0, 0, 5});
    // _AlphaScale scales the alpha: this strip over the right of the stack shows at a quarter strength.
    auto faint = Unlit({1, 1, 1, 0.5f}, true);
    faint->SetFloat("_AlphaScale", 0.5f);
    AddMesh("Faint", Primitives::Quad(), faint, {0.375f, 0, 2}, {0.25f, 2.0f, 1.0f});
    Step();

    // Red, then the far blue at half, then the near green at half.
    const glm::vec4 behind = glm::mix(kRed, kBlue, 0.5f);
    const glm::vec4 expected = glm::mix(behind, kGreen, 0.5f);
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 32), {expected.r, expected.g, expected.b, 1.0f}, 4.0f / 255.0f));
    const glm::vec4 faintOver = glm::mix(expected, kWhite, 0.25f);
    EXPECT_TRUE(ColorNear(ScreenPixel(44, 32), {faintOver.r, faintOver.g, faintOver.b, 1.0f}, 4.0f / 255.0f));
    const auto& stats = renderer().lastFrameStats();
    EXPECT_EQ(stats.opaqueDrawCalls, 1);
    EXPECT_GE(stats.transparentDrawCalls, 3);
    if (HasFailure()) SaveScreen("alpha_order");
}

TEST_F(RenderPixelTest, OutlineSurroundsTheObjectWithItsColourAndWidth) {
    // 16 pixels per unit: the cube covers pixels 24..39.
    AddCamera({0, 0, -10}, {0, 0, 0}, true, 2.0f);
    GameObject* cube = AddMesh("Cube", Primitives::Cube(), Unlit(kWhite), {0, 0, 0});
    auto* renderer = cube->GetComponent<MeshRenderer>();
    // Widths count pixels of a 1080-pixel-high view: 81 is 4.8 pixels here.
    renderer->SetOutline(true, {1, 0, 1, 1}, 81.0f);
    Step();
    const glm::vec4 magenta{1, 0, 1, 1};
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 32), kWhite)) << "the outline stays outside the object";
    EXPECT_TRUE(ColorNear(ScreenPixel(25, 32), kWhite));
    EXPECT_TRUE(ColorNear(ScreenPixel(21, 32), magenta));
    EXPECT_TRUE(ColorNear(ScreenPixel(42, 32), magenta));
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 42), magenta));
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 21), magenta));
    EXPECT_TRUE(ColorNear(ScreenPixel(16, 32), kBlack)) << "and no wider than asked";
    EXPECT_TRUE(ColorNear(ScreenPixel(47, 32), kBlack));
    if (HasFailure()) SaveScreen("outline_on");

    // Recoloured, then switched off.
    renderer->SetOutline(true, {0, 1, 1, 1}, 81.0f);
    Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(42, 32), {0, 1, 1, 1}));
    cube->GetComponent<Outline>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(42, 32), kBlack));
    EXPECT_EQ(this->renderer().lastFrameStats().outlineDrawCalls, 0);
}

TEST_F(RenderPixelTest, RenderersSharingMeshAndMaterialAreDrawnInOneCall) {
    AddCamera({0, 20, -20}, {0, 0, 0}, false);
    auto red = Unlit(kRed), blue = Unlit(kBlue);
    for (int i = 0; i < 10; ++i) AddMesh("Red", Primitives::Cube(), red, {static_cast<float>(i) - 5.0f, 0, 0});
    for (int i = 0; i < 5; ++i) AddMesh("Blue", Primitives::Cube(), blue, {static_cast<float>(i) - 2.0f, 0, 3});
    for (int i = 0; i < 3; ++i) AddMesh("Blue spheres", Primitives::Sphere(), blue, {static_cast<float>(i), 0, 6});
    GameObject* hidden = AddMesh("Other layer", Primitives::Cube(), red, {0, 0, -3});
    hidden->SetLayer(5);
    AddMesh("Behind the camera", Primitives::Cube(), red, {0, 30, -40});
    engine->world().Find("Camera")->GetComponent<Camera>()->SetCullingMask(~(1u << 5));
    Step();
    const auto& batched = renderer().lastFrameStats();
    EXPECT_EQ(batched.opaqueDrawCalls, 3);
    EXPECT_EQ(batched.instances, 18);
    EXPECT_EQ(batched.visibleRenderers, 18) << "other layers and what lies outside the view are culled";
    EXPECT_EQ(batched.triangles, 15 * 12 + 3 * static_cast<long long>(Primitives::Sphere()->TriangleCount()));

    renderer().SetInstancing(false);
    Step();
    EXPECT_EQ(renderer().lastFrameStats().opaqueDrawCalls, 18);
    EXPECT_EQ(renderer().lastFrameStats().triangles, batched.triangles);
}

TEST_F(RenderPixelTest, AnEffectDrawingItselfInThePassLeavesTheOutlinesAndLaterFramesIntact) {
    // Particles bind a program, an array and buffers of their own between the transparent pass and
    // the outlines: GL state the render system remembers setting is no longer there.
    AddCamera({0, 0, -10}, {0, 0, 0}, true, 2.0f);
    GameObject* cube = AddMesh("Cube", Primitives::Cube(), Unlit(kWhite), {0, 0, 0});
    cube->GetComponent<MeshRenderer>()->SetOutline(true, {1, 0, 1, 1}, 81.0f);
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->transform().SetPosition({1.4f, 1.4f, -1.0f});
    sparks->shape = ParticleSystem::EmitterShape::Point;
    sparks->startSpeed = 0.0f;
    sparks->startSize = 0.75f;
    sparks->startLifetime = 10.0f;
    sparks->startColors = {{0.0f, 1.0f, 0.0f, 1.0f}};
    sparks->shapes = {ParticleSystem::ParticleShape::Circle};
    sparks->Emit(1);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_TRUE(ColorNear(ScreenPixel(32, 32), kWhite)) << "frame " << frame;
        EXPECT_TRUE(ColorNear(ScreenPixel(21, 32), {1, 0, 1, 1})) << "frame " << frame;
        EXPECT_TRUE(ColorNear(ScreenPixel(42, 32), {1, 0, 1, 1})) << "frame " << frame;
        EXPECT_TRUE(ColorNear(ScreenPixel(54, 54), kGreen, 0.02f)) << "frame " << frame;
    }
    EXPECT_GT(renderer().glState().callsSkipped(), 0u) << "state already set is not set again";
    if (HasFailure()) SaveScreen("effect_in_pass");
}

TEST_F(RenderPixelTest, ShadersPreparedAheadCompileOnceAndDrawTheSame) {
    const int compiled = renderer().PrepareShaders();
    EXPECT_GE(compiled, 6) << "the engine's five and the particles'";
    for (const auto& shader : Shader::RegisteredShaders()) EXPECT_TRUE(shader->gpuCurrent()) << shader->name();
    EXPECT_EQ(renderer().PrepareShaders(), 0);

    AddCamera({0, 0, -10}, {0, 0, 0}, true, 2.0f);
    AddMesh("Cube", Primitives::Cube(), Unlit(kRed), {0, 0, 0});
    Step();
    EXPECT_TRUE(ColorNear(ScreenPixel(32, 32), kRed));
}

TEST_F(RenderPixelTest, DirectionalLightCastsSoftShadowsThatCanBeSwitchedOff) {
    AddCamera({0, 10, 0}, {0, 0, 0}, true, 4.0f)->gameObject().transform().SetEulerAngles({90, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({45, 90, 0});  // shines towards +x, down at 45 degrees
    auto* light = sun->AddComponent<Light>();
    light->SetShadowStrength(1.0f);
    GameObject* floor = AddMesh("Floor", Primitives::Plane(), std::make_shared<Material>(), {0, 0, 0});
    floor->GetComponent<MeshRenderer>()->SetCastShadows(false);
    AddMesh("Block", Primitives::Cube(), std::make_shared<Material>(), {-1, 1, 0}, {1, 2, 1});
    Step();
    // 8 pixels per unit. The block stands over x = -1.5..-0.5 and its shadow runs 2 units further to +x,
    // over pixels 28..44.
    const float lit = ScreenPixel(60, 32).r, shaded = ScreenPixel(36, 32).r;
    EXPECT_LT(shaded, lit * 0.85f) << "lit " << lit << ", shaded " << shaded;
    EXPECT_GT(renderer().lastFrameStats().shadowDrawCalls, 0);
    if (HasFailure()) SaveScreen("shadow_on");

    light->SetShadows(LightShadows::None);
    Step();
    EXPECT_NEAR(ScreenPixel(36, 32).r, ScreenPixel(60, 32).r, 2.0f / 255.0f);
    EXPECT_EQ(renderer().lastFrameStats().shadowDrawCalls, 0);
}

TEST_F(RenderPixelTest, ShaderThatDoesNotCompileIsLoggedByNameAndTheFrameGoesOn) {
    AddCamera({0, 0, -10}, {0, 0, 0}, true, 1.0f);
    LogCapture log;
    auto broken = std::make_shared<Shader>("Tests/Broken", "#version 300 es\nvoid main() { gl_Position = nope; }",
                                           "#version 300 es\nvoid main() {}");
    AddMesh("Broken", Primitives::Quad(), std::make_shared<Material>(broken), {0, 0, 1});
    AddMesh("Fine", Primitives::Quad(), Unlit(kGreen), {0.5f, 0, 2});
    Step(2);
    EXPECT_EQ(log.Count("[Shader] Tests/Broken: the vertex stage does not compile"), 1) << "logged once, with the name";
    EXPECT_TRUE(broken->compileFailed());
    EXPECT_TRUE(ColorNear(ScreenPixel(40, 32), kGreen)) << "the rest of the frame is drawn";
    EXPECT_TRUE(ColorNear(ScreenPixel(20, 32), kBlack));
}

}  // namespace
}  // namespace Kestrum::Tests
