/*
 * Sets the global look of sky, fog and shadows, then fills a scene with a camera, a sun, a floor
 * and a baseplate carrying groups of bricks. Most places are written in studs and brick levels,
 * which StudPosition turns into world units for AddBrick. The plate is 12 by 16 studs around the
 * origin, so x from -6 to 6 and z from -8 to 8 lie on it. The camera looks from negative z, which
 * puts the wall at z = 7 at the back.
 */
#include "app/gallery/GalleryScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Kestrum::Gallery {
namespace {

using Engine::GameObject;
using Engine::Material;
using Engine::Primitives;

constexpr float kPitch = Primitives::StudPitch;
constexpr float kBrickHeight = 3 * Primitives::PlateHeight;
/// The baseplate is one plate high; bricks stand on it.
constexpr float kBaseTop = Primitives::PlateHeight;

// Each call makes a new material, so bricks that are to share one must be given the same pointer,
// as the palette below does.
std::shared_ptr<Material> Plastic(const glm::vec4& color, float smoothness = 0.72f) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    material->SetFloat("_Smoothness", smoothness);
    return material;
}

/// World position of a brick whose centre lies at (x, z) in studs, standing on `level` bricks.
glm::vec3 StudPosition(float x, float level, float z) {
    // Whole levels stack flush: level 0 gives a height of 1 plate, the top of the baseplate, and
    // level 2 gives 1 + 2 * 3 = 7 plates.
    return {x * kPitch, kBaseTop + level * kBrickHeight, z * kPitch};
}

// The position is in world units and marks the centre of the brick's underside; yaw turns it about
// the vertical axis, in degrees.
GameObject* AddBrick(Engine::Scene& scene, const std::string& name, int columns, int rows,
                     const std::shared_ptr<Material>& material, const glm::vec3& position, float yaw = 0.0f) {
    GameObject* brick = scene.CreateGameObject(name);
    brick->transform().SetPosition(position);
    brick->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    brick->AddComponent<Engine::MeshFilter>(Primitives::Brick(columns, rows));
    brick->AddComponent<Engine::MeshRenderer>(material);
    return brick;
}

}  // namespace

void BuildGalleryScene(Engine::Scene& scene) {
    using Engine::RenderSettings;
    // These settings are static and outlive a scene. The reset has to come first, or it would undo
    // the values below.
    RenderSettings::Reset();
    RenderSettings::skyTopColor = {0.36f, 0.62f, 0.92f, 1.0f};
    RenderSettings::skyHorizonColor = {0.84f, 0.91f, 0.97f, 1.0f};
    RenderSettings::skyGroundColor = {0.84f, 0.91f, 0.97f, 1.0f};
    RenderSettings::ambientSkyColor = {0.58f, 0.61f, 0.68f, 1.0f};
    RenderSettings::ambientIntensity = 0.85f;
    RenderSettings::ambientGroundColor = {0.38f, 0.35f, 0.32f, 1.0f};
    RenderSettings::fog = true;
    // Fog in the horizon's colour lets the far floor melt into the sky. The value is copied here,
    // so the horizon colour must already be set.
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 50.0f;
    // The camera stands about 42.7 units from its target, nearer than the fog's start at 50. The
    // fog is complete at 110, well before the far clip plane at 200 cuts anything off.
    RenderSettings::fogEndDistance = 110.0f;
    RenderSettings::shadowDistance = 70.0f;
    RenderSettings::exposure = 0.8f;

    // Camera: a three-quarter view from above, framed for a portrait phone screen.
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(30.0f);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(200.0f);
    camera->SetClearFlags(Engine::CameraClearFlags::Skybox);
    const glm::vec3 target(0.4f, 0.2f, -0.2f);
    // The offset is added to the target, so moving the target shifts the picture and keeps the
    // angle. LookAt works from the current position and must come after it.
    cameraObject->transform().SetPosition(target + glm::vec3(-4.8f, 33.5f, -26.0f));
    cameraObject->transform().LookAt(target);

    // Sun: high on the left, so that shadows fall to the right and a little towards the viewer.
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50.0f, 115.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetColor({1.0f, 0.96f, 0.90f, 1.0f});
    light->SetIntensity(1.55f);
    light->SetShadows(Engine::LightShadows::Soft);
    light->SetShadowStrength(0.9f);
    light->SetShadowSoftness(2.5f);

    // Ground and baseplate.
    GameObject* floor = scene.CreateGameObject("Floor");
    floor->transform().SetLocalScale({12.0f, 1.0f, 12.0f});
    floor->AddComponent<Engine::MeshFilter>(Primitives::Plane());
    auto* floorRenderer = floor->AddComponent<Engine::MeshRenderer>(Plastic({0.74f, 0.85f, 0.96f, 1.0f}, 0.1f));
    floorRenderer->SetCastShadows(false);
    GameObject* baseplate = scene.CreateGameObject("Baseplate");
    baseplate->AddComponent<Engine::MeshFilter>(Primitives::Brick(12, 16, 1));
    baseplate->AddComponent<Engine::MeshRenderer>(Plastic({0.32f, 0.66f, 0.34f, 1.0f}, 0.55f));

    const std::array<std::shared_ptr<Material>, 8> palette = {
        Plastic({0.84f, 0.12f, 0.11f, 1.0f}),  // red
        Plastic({0.99f, 0.78f, 0.08f, 1.0f}),  // yellow
        Plastic({0.06f, 0.36f, 0.78f, 1.0f}),  // blue
        Plastic({0.96f, 0.96f, 0.94f, 1.0f}),  // white
        Plastic({0.98f, 0.47f, 0.09f, 1.0f}),  // orange
        Plastic({0.36f, 0.72f, 0.93f, 1.0f}),  // azure
        Plastic({0.63f, 0.80f, 0.13f, 1.0f}),  // lime
        Plastic({0.62f, 0.24f, 0.62f, 1.0f}),  // purple
    };
    // Indexes into palette: the names must keep the order of the entries above.
    enum { Red, Yellow, Blue, White, Orange, Azure, Lime, Purple };

    // A stepped pyramid of 2x2 bricks.
    const std::array<int, 3> levelColors = {Blue, Yellow, Red};
    for (int level = 0; level < 3; ++level) {
        const int n = 3 - level;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Centres the level on x = -2 with bricks 2 studs apart: level 0 gives -4, -2 and
                // 0, level 1 gives -3 and -1, so each upper brick rests on four lower ones.
                const float x = -2.0f + (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 2.0f;
                const float z = 1.0f + (static_cast<float>(j) - static_cast<float>(n - 1) * 0.5f) * 2.0f;
                AddBrick(scene, "Pyramid", 2, 2,
                         palette[static_cast<std::size_t>(levelColors[static_cast<std::size_t>(level)])],
                         StudPosition(x, static_cast<float>(level), z));
            }
    }

    // A wall in running bond along the back.
    const std::array<int, 5> wallColors = {White, Orange, Azure, Lime, White};
    for (int row = 0; row < 4; ++row) {
        // Each row starts two colours further on, and each call of color() moves k by one,
        // wrapping after five: row 1 takes entries 2, 3, 4 and 0.
        int k = row * 2;
        const auto color = [&] {
            return palette[static_cast<std::size_t>(wallColors[static_cast<std::size_t>(k++ % 5)])];
        };
        // Even rows are 4 + 4 + 4 studs with joints at x = -2 and 2, odd rows 2 + 4 + 4 + 2 with
        // joints at -4, 0 and 4. Both span the plate's full width, and no joint continues into the
        // next row.
        if (row % 2 == 0) {
            for (float x : {-4.0f, 0.0f, 4.0f})
                AddBrick(scene, "Wall", 4, 2, color(), StudPosition(x, static_cast<float>(row), 7.0f));
        } else {
            AddBrick(scene, "Wall", 2, 2, color(), StudPosition(-5.0f, static_cast<float>(row), 7.0f));
            for (float x : {-2.0f, 2.0f})
                AddBrick(scene, "Wall", 4, 2, color(), StudPosition(x, static_cast<float>(row), 7.0f));
            AddBrick(scene, "Wall", 2, 2, color(), StudPosition(5.0f, static_cast<float>(row), 7.0f));
        }
    }

    // A striped tower on the right.
    for (int level = 0; level < 6; ++level)
        AddBrick(scene, "Tower", 2, 2, palette[level % 2 ? White : Red],
                 StudPosition(4.0f, static_cast<float>(level), 3.0f));

    // Loose bricks in front, as if just tipped out of the box.
    struct Loose {
        int columns, rows, color;
        float x, z, yaw;
    };
    const std::array<Loose, 7> loose = {{
        {2, 4, Lime, -3.8f, -6.2f, 78.0f},
        {2, 2, Azure, -0.3f, -5.6f, -18.0f},
        {1, 2, Blue, 2.0f, -7.0f, -62.0f},
        {1, 2, Red, 4.2f, -6.0f, 35.0f},
        {1, 1, Yellow, 5.3f, -7.5f, 25.0f},
        {1, 4, Orange, -5.5f, 1.0f, 0.0f},
        {1, 1, Lime, 2.2f, -4.6f, 12.0f},
    }};
    for (const Loose& l : loose)
        AddBrick(scene, "Loose", l.columns, l.rows, palette[static_cast<std::size_t>(l.color)],
                 StudPosition(l.x, 0.0f, l.z), l.yaw);
    // Two have fallen off the plate.
    AddBrick(scene, "Fallen", 2, 3, palette[Purple], {7.6f * kPitch, 0.0f, -3.2f * kPitch}, -20.0f);
    // World units without StudPosition, since the fallen bricks lie at height 0 on the floor; 7.8
    // studs from the centre is past the plate's edge at 6.
    AddBrick(scene, "Fallen", 2, 2, palette[White], {-7.8f * kPitch, 0.0f, -7.4f * kPitch}, 30.0f);

    // A see-through brick on a white one.
    AddBrick(scene, "Base", 2, 4, palette[White], StudPosition(4.0f, 0.0f, -2.0f));
    auto trans = Plastic({0.42f, 0.70f, 1.0f, 0.6f}, 0.9f);
    trans->SetTransparent(true);
    AddBrick(scene, "Trans", 2, 2, trans, StudPosition(4.0f, 1.0f, -1.0f));

    // The brick being dragged: lifted above the pyramid with the outline the game gives a needed brick.
    GameObject* dragged = AddBrick(scene, "Dragged", 2, 4, palette[Yellow], StudPosition(-2.0f, 3.6f, 1.0f), 24.0f);
    // The pyramid ends at level 3, so level 3.6 leaves a gap of 0.6 brick heights. GetComponent
    // finds the renderer because AddBrick always adds one.
    dragged->GetComponent<Engine::MeshRenderer>()->SetOutline(true, {0.15f, 0.95f, 0.35f, 1.0f}, 7.0f);

    // UI widgets of the gallery are added here
}

}  // namespace Kestrum::Gallery
