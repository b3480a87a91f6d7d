// The player's anti-aliasing setting reaches the cameras and switches the screen's multisampling:
// with it off a slanted edge is hard (no pixel between the two colours), with it on it is smooth.
#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "application/toolkit/CameraGraphics.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

class CameraGraphicsTest : public RenderFixture {
protected:
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        storage = std::make_shared<Storage::DataStorageService>();
        settings = std::make_shared<Settings::SettingsManager>(*storage, Settings::InputType::Drag);
        Services::ServicesProvider::RegisterService<Settings::SettingsManager>(settings);
    }
    void TearDown() override {
        RenderFixture::TearDown();
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
    }
    /// Pixels of the picture that are neither the black background nor the white square.
    int BlendedPixels() {
        int blended = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::vec4 c = ScreenPixel(x, y);
                if (c.r > 0.08f && c.r < 0.92f) ++blended;
            }
        return blended;
    }

    std::shared_ptr<Storage::DataStorageService> storage;
    std::shared_ptr<Settings::SettingsManager> settings;
};

TEST_F(CameraGraphicsTest, TheSettingSwitchesMultisamplingOfTheCamerasAndTheirEdges) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    Camera* overlay = AddCamera({0, 0, -5}, {0, 0, 0}, true, 1.0f);
    overlay->SetClearFlags(CameraClearFlags::Depth);
    overlay->SetCullingMask(0);
    camera->gameObject().AddComponent<Toolkit::CameraGraphics>();
    overlay->gameObject().AddComponent<Toolkit::CameraGraphics>();
    GameObject* square = AddMesh("Square", Primitives::Quad(), Unlit(glm::vec4(1.0f)), {0, 0, 0}, glm::vec3(1.0f));
    square->transform().SetLocalEulerAngles({0.0f, 0.0f, 23.0f});

    // Off by default: no camera asks the screen for multisampling.
    EXPECT_EQ(camera->antialiasing(), AntialiasingMode::None);
    EXPECT_EQ(overlay->antialiasing(), AntialiasingMode::None);
    Step();
    EXPECT_EQ(BlendedPixels(), 0);

    settings->AntiAliasing.SetValue(true);
    EXPECT_EQ(camera->antialiasing(), AntialiasingMode::Multisample);
    EXPECT_EQ(camera->antialiasingQuality(), AntialiasingQuality::Medium);
    EXPECT_EQ(overlay->multisampleCount(), 4);
    Step();
    EXPECT_GT(BlendedPixels(), 40) << "the slanted edges are smoothed";

    settings->AntiAliasing.SetValue(false);
    Step();
    EXPECT_EQ(BlendedPixels(), 0);
    if (HasFailure()) SaveScreen("camera_graphics");

    // Gone with its camera, it no longer listens.
    Destroy(&overlay->gameObject());
    Step();
    settings->AntiAliasing.SetValue(true);
    EXPECT_EQ(camera->antialiasing(), AntialiasingMode::Multisample);
}

}  // namespace
}  // namespace Kestrum::Tests
