// Instruction pictures: a brick rendered offscreen by an orthographic camera into a texture.
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "game/bricks/BrickInstructionTextureCreator.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/bricks/GameBrick.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState::Bricks;

namespace {
// Sends a brick through BrickInstructionTextureCreator and reads the resulting pixels back. The
// stage stands at x = 100, away from the model, with a camera that sees just the picture layer.
// The creator gets its point, camera and target while inactive and is then switched on; GetTexture
// returns the picture, and the stage must be empty again a frame later.
class InstructionPictureTest : public Kestrum::Tests::RenderFixture {};
constexpr int PictureLayer = 12;
}  // namespace

TEST_F(InstructionPictureTest, TheBrickFillsTheMiddleOfItsPictureAndTheCopyGoesAway) {
    BricksMaterialsPool::Instance().ClearForTests();
    auto model = Kestrum::Tests::InstantiateModel(
        R"({"stages": [{"type": "part", "camera": {}, "pose": {}, "stages": [{"type": "phase",
        "camera": {}, "pose": {}, "stages": [{"type": "group", "bricks": [{"shape": "brick_2x4", "color": "Yellow"}]}]}]}]})");
    ASSERT_NE(model.model, nullptr);

    auto* point = Kestrum::Engine::GameObject::Create("BrickPoint");
    point->transform().SetPosition({100, 0, 0});
    point->SetLayer(PictureLayer);
    auto* cameraObject = Kestrum::Engine::GameObject::Create("PictureCamera");
    cameraObject->transform().SetPosition({100, 0, -20});
    auto* camera = cameraObject->AddComponent<Kestrum::Engine::Camera>();
    camera->SetOrthographic(true);
    // The mask has one bit per layer, so 1u << 12 leaves out everything but layer 12, including a
    // model on another layer.
    camera->SetCullingMask(1u << PictureLayer);
    camera->SetClearFlags(Kestrum::Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 0});
    // Created inactive so that the three fields below are set before the component wakes.
    // Activating it also switches the camera object off, as checked below.
    auto* creatorObject = Kestrum::Engine::GameObject::Create("Pictures", nullptr, false);
    auto* creator = creatorObject->AddComponent<BrickInstructionTextureCreator>();
    creator->brickPoint = point;
    creator->camera = camera;
    creator->renderTexture = std::make_shared<Kestrum::Engine::RenderTexture>(64, 64);
    creatorObject->SetActive(true);
    EXPECT_FALSE(cameraObject->activeSelf());
    EXPECT_NE(creator->SupportedFormat(), Kestrum::Engine::DepthStencilFormat::None);

    auto texture = creator->GetTexture(model.Brick(0)->gameObject());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), 64);
    glm::vec4 middle = texture->GetPixel(32, 32);
    EXPECT_GT(middle.r + middle.g, 0.5f) << "the yellow brick in the middle";
    EXPECT_LT(texture->GetPixel(0, 63).a, 0.01f) << "background in the corner";
    // The copy may last until the end of the frame, so one frame passes before the children are
    // counted.
    Step();
    EXPECT_EQ(point->transform().childCount(), 0);
}
