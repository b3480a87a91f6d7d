/*
 * Assembles a self-contained 3D stage and hands its parts to the ModelLobbyPreview component
 * through public fields. The spawner's height, the floor's width and the camera's distances are
 * multiples of FrameHalfWidth, so the framing stays the same if that constant changes.
 */
#include "lobby/builders/ModelLobbyPreviewBuilder.h"

#include "application/toolkit/PreviewRotation.h"
#include "application/toolkit/TransformRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/box/BricksSpawner.h"
#include "lobby/preview/ModelLobbyPreview.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using Engine::GameObject;
using Preview::ModelLobbyPreview;

namespace {

/// Where the preview stands: far from everything else a camera of the lobby looks at.
const glm::vec3 PreviewPlace{0.0f, -3000.0f, 0.0f};
// The picture is square, so the camera's field of view covers the same extent across as up.
constexpr int PictureSize = 768;

}  // namespace

GameObject* BuildModelLobbyPreview(Engine::Transform* parent) {
    auto* root = GameObject::Create("ModelLobbyPreview", parent);
    root->transform().SetPosition(PreviewPlace);
    auto* preview = root->AddComponent<ModelLobbyPreview>();
    const float frame = ModelLobbyPreview::FrameHalfWidth;

    // The drag rotation gets Turntable and the preview component gets PreviewRoot, so the two work
    // on separate transforms.
    auto* turntable = GameObject::Create("Turntable", &root->transform());
    auto* modelRoot = GameObject::Create("PreviewRoot", &turntable->transform());
    preview->previewRoot = Toolkit::TransformRef(modelRoot->transform());
    auto* rotation = root->AddComponent<Toolkit::PreviewRotation>();
    rotation->_horizontalTarget = Toolkit::TransformRef(turntable->transform());
    rotation->dragMultiplier = 360.0f;
    preview->previewRotation = rotation;

    auto* heapSource = GameObject::Create("HeapSource", &root->transform());
    // Switched off, which keeps whatever is put under it inactive in the scene as well.
    heapSource->SetActive(false);
    preview->heapSource = Toolkit::TransformRef(heapSource->transform());
    auto* spawnPoint = GameObject::Create("BricksSpawner", &root->transform());
    spawnPoint->transform().SetLocalPosition({0.0f, frame * 0.8f, 0.0f});
    preview->bricksSpawner = spawnPoint->AddComponent<GameState::Box::BricksSpawner>();

    // The bricks of a heap or of a collapsing silhouette come to rest here.
    auto* floor = GameObject::Create("Floor", &root->transform());
    // The box is 1 high and centred 0.5 below the root, so its upper face lies at local height 0,
    // level with PreviewRoot.
    floor->AddComponent<Engine::BoxCollider>()->SetSize({frame * 16.0f, 1.0f, frame * 16.0f});
    floor->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});

    auto* light = GameObject::Create("PreviewLight", &root->transform())->AddComponent<Engine::Light>();
    light->transform().SetLocalEulerAngles({50.0f, -35.0f, 0.0f});
    light->SetShadows(Engine::LightShadows::None);
    light->SetIntensity(1.1f);

    auto* cameraObject = GameObject::Create("PreviewCamera", &root->transform());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(30.0f);
    cameraObject->transform().SetLocalPosition({0.0f, frame * 1.9f, -frame * 4.4f});
    // LookAt takes a world point, hence PreviewPlace, and needs the camera's position set first.
    // The camera stands about 4.58 frames from its target (1.28 down, 4.4 forward), where 30
    // degrees shows roughly 1.23 frames to either side of the centre.
    cameraObject->transform().LookAt(PreviewPlace + glm::vec3(0.0f, frame * 0.62f, 0.0f));
    // The clip distances, 1.5 and 9 frames, must keep enclosing that 4.58 if the camera is moved.
    camera->SetNearClipPlane(frame * 1.5f);
    camera->SetFarClipPlane(frame * 9.0f);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // Zero alpha leaves the picture transparent around the model.
    camera->SetBackgroundColor(glm::vec4(0.0f));
    // Camera and component get the same texture, so what the camera draws is read from `picture`.
    preview->picture = std::make_shared<Engine::RenderTexture>(PictureSize, PictureSize, 24);
    camera->SetTargetTexture(preview->picture);
    preview->previewCamera = camera;
    return root;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
