#pragma once
// An engine that renders offscreen (EGL surfaceless), for tests that draw and check pixels. Skips the
// test where no offscreen GPU is available.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        Kestrum::Engine::EngineOptions options;
        options.mode = Kestrum::Engine::RunMode::Offscreen;
        options.fps = 60;
        options.seed = TestSeed();
        options.width = kWidth;
        options.height = kHeight;
        options.dataDir = _dataDir.Path();
        engine = std::make_unique<Kestrum::Engine::Engine>(options);
        ASSERT_TRUE(engine->Initialize());
        if (!engine->graphics()) GTEST_SKIP() << "no offscreen GPU here";
        ASSERT_NE(Kestrum::Engine::RenderSystem::Instance(), nullptr);
        Kestrum::Engine::RenderSettings::Reset();
        engine->world().RegisterScene("Test", [](Kestrum::Engine::Scene&) {});
        engine->world().LoadScene("Test");
    }
    void TearDown() override { engine.reset(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    Kestrum::Engine::RenderSystem& renderer() { return *Kestrum::Engine::RenderSystem::Instance(); }

    /// Reads the screen after a frame; (x, y) with y = 0 at the bottom, as screen points run. The screen is
    /// opaque: alpha reads 1.
    glm::vec4 ScreenPixel(int x, int y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(engine->graphics()->ReadPixels(rgba, w, h));
        if (x < 0 || y < 0 || x >= w || y >= h) return glm::vec4(-1.0f);
        const std::size_t i =
            (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return glm::vec4(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f);
    }
    /// Writes the screen to a PNG next to the test binary, to look at when a test fails.
    void SaveScreen(const std::string& name) { engine->graphics()->SaveScreenshot(name + ".png"); }

    /// A camera at `position` looking at `target`, tagged as the main camera.
    Kestrum::Engine::Camera* AddCamera(const glm::vec3& position, const glm::vec3& target, bool orthographic = false,
                                       float size = 5.0f) {
        auto* object = Kestrum::Engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition(position);
        object->transform().LookAt(target);
        auto* camera = object->AddComponent<Kestrum::Engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(size);
        camera->SetClearFlags(Kestrum::Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        return camera;
    }

    /// A material of the unlit shader: its colour shows exactly.
    static std::shared_ptr<Kestrum::Engine::Material> Unlit(const glm::vec4& color, bool transparent = false) {
        auto material = std::make_shared<Kestrum::Engine::Material>(Kestrum::Engine::Shader::Find("Kestrum/Unlit"));
        material->SetColor(color);
        material->SetTransparent(transparent);
        return material;
    }

    /// An object with a mesh and one material.
    static Kestrum::Engine::GameObject* AddMesh(const std::string& name, std::shared_ptr<Kestrum::Engine::Mesh> mesh,
                                                std::shared_ptr<Kestrum::Engine::Material> material,
                                                const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
        auto* object = Kestrum::Engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        object->AddComponent<Kestrum::Engine::MeshFilter>(std::move(mesh));
        object->AddComponent<Kestrum::Engine::MeshRenderer>(std::move(material));
        return object;
    }

    std::unique_ptr<Kestrum::Engine::Engine> engine;

private:
    TempDirectory _dataDir;
};

/// Colours match within a tolerance of a few 8-bit steps.
inline ::testing::AssertionResult ColorNear(const glm::vec4& actual, const glm::vec4& expected,
                                            float tolerance = 3.0f / 255.0f) {
    const glm::vec4 d = glm::abs(actual - expected);
    if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance && d.a <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") is not near (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

}  // namespace Kestrum::Tests
