#include "game/controller/GameScene.h"

#include <memory>

#include "application/scenes/PostSceneLoaders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/box/BricksSpawner.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/bricks/BrickInstructionTextureCreator.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/PoseCameraRig.h"
#include "game/controller/GameController.h"

namespace Kestrum::ApplicationState::GameState::Controller {

using Engine::GameObject;

namespace {

/// Where the box lies: in front of the model, below the model camera's view.
constexpr glm::vec3 BoxCentre{0.0f, 0.0f, -40.0f};
constexpr std::uint32_t AllButPictures = ~(1u << InstructionPictureLayer);

GameObject* Wall(const char* name, const glm::vec3& colliderCenter, const glm::vec3& colliderSize) {
    GameObject* wall = GameObject::Create(name);
    wall->AddComponent<Engine::BoxCollider>(colliderCenter, colliderSize);
    return wall;
}

}  // namespace

void BuildGameScene(Engine::Scene&) {
    // Light.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetShadows(Engine::LightShadows::Soft);

    // The model and the rig that looks at it, over the upper part of the screen.
    GameObject* modelRoot = GameObject::Create("ModelRoot");
    GameObject* pivot = GameObject::Create("ModelCameraPivot");
    GameObject* modelCameraObject = GameObject::Create("ModelCamera", &pivot->transform());
    modelCameraObject->SetTag("MainCamera");
    modelCameraObject->transform().SetLocalPosition({0.0f, 0.0f, -20.0f});
    auto* modelCamera = modelCameraObject->AddComponent<Engine::Camera>();
    modelCamera->SetRect({0.0f, 0.38f, 1.0f, 0.62f});
    modelCamera->SetDepth(1.0f);
    modelCamera->SetCullingMask(AllButPictures);
    auto* rig = pivot->AddComponent<Camera::PoseCameraRig>();
    rig->cameraObject = modelCameraObject;

    // The box, seen from above by the bricks camera over the lower part of the screen.
    GameObject* bricksCameraObject = GameObject::Create("BricksCamera");
    bricksCameraObject->transform().SetPosition(BoxCentre + glm::vec3(0.0f, 22.0f, -6.0f));
    bricksCameraObject->transform().LookAt(BoxCentre + glm::vec3(0.0f, 0.0f, 1.0f));
    auto* bricksCamera = bricksCameraObject->AddComponent<Engine::Camera>();
    bricksCamera->SetRect({0.0f, 0.0f, 1.0f, 0.38f});
    bricksCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    bricksCamera->SetBackgroundColor({0.86f, 0.80f, 0.70f, 1.0f});
    bricksCamera->SetCullingMask(AllButPictures);

    GameObject* boxObject = GameObject::Create("BrickBox");
    auto* box = boxObject->AddComponent<Box::BuildingBoxBuilder>();
    box->bricksCamera = bricksCamera;
    box->leftBoxObj = Wall("LeftWall", {0.0f, 3.0f, 0.0f}, {0.4f, 6.0f, 0.5f});
    box->rightBoxObj = Wall("RightWall", {0.0f, 3.0f, 0.0f}, {0.4f, 6.0f, 0.5f});
    box->bottomBoxObj = Wall("NearWall", {0.0f, 3.0f, 0.0f}, {0.4f, 6.0f, 1.0f});
    box->topBoxObj = Wall("FarWall", {0.0f, 0.5f, 0.0f}, {0.4f, 1.0f, 1.0f});
    GameObject* floor = Wall("Floor", {0.0f, -0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject* floorView = GameObject::Create("FloorView", &floor->transform());
    floorView->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    floorView->AddComponent<Engine::MeshFilter>(Engine::Primitives::Cube());
    auto floorMaterial = std::make_shared<Engine::Material>();
    floorMaterial->SetColor({0.93f, 0.88f, 0.78f, 1.0f});
    floorMaterial->SetFloat("_Smoothness", 0.2f);
    floorView->AddComponent<Engine::MeshRenderer>(floorMaterial);
    box->floorObj = floor;

    GameObject* spawnPoint = GameObject::Create("SpawnPoint");
    spawnPoint->transform().SetPosition(BoxCentre + glm::vec3(0.0f, 6.0f, 0.0f));
    auto* spawner = spawnPoint->AddComponent<Box::BricksSpawner>();
    spawner->spawnSpread = 2.5f;
    GameObject* spawnVolume = GameObject::Create("SpawnVolume", &spawnPoint->transform());
    spawnVolume->SetTag(Bricks::GameBrick::TagSpawnCollider);
    spawnVolume->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(7.0f, 5.0f, 7.0f))->SetIsTrigger(true);
    box->spawnPoint = spawnPoint;
    box->UpdateBuildingBox();

    // Instruction pictures, made far from everything on a layer of their own.
    GameObject* pictures = GameObject::Create("InstructionPictures", nullptr, false);
    GameObject* brickPoint = GameObject::Create("BrickPoint", &pictures->transform());
    brickPoint->transform().SetLocalPosition({500.0f, 0.0f, 0.0f});
    brickPoint->SetLayer(InstructionPictureLayer);
    GameObject* pictureCameraObject = GameObject::Create("PictureCamera", &pictures->transform());
    pictureCameraObject->transform().SetLocalPosition({500.0f, 0.0f, -20.0f});
    auto* pictureCamera = pictureCameraObject->AddComponent<Engine::Camera>();
    pictureCamera->SetOrthographic(true);
    pictureCamera->SetCullingMask(1u << InstructionPictureLayer);
    pictureCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    pictureCamera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* creator = pictures->AddComponent<Bricks::BrickInstructionTextureCreator>();
    creator->brickPoint = brickPoint;
    creator->camera = pictureCamera;
    creator->renderTexture = std::make_shared<Engine::RenderTexture>(256, 256);
    pictures->SetActive(true);

    // The controller, set up before it wakes; the loader starts it and waits for its load.
    GameObject* controllerObject = GameObject::Create("GameController", nullptr, false);
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->box = box;
    controller->spawner = spawner;
    controller->brickInstructionTextureCreator = creator;
    controller->modelCamera = rig;
    controller->modelRootPoint = modelRoot;
    controllerObject->SetActive(true);

    auto* loader = GameObject::Create("GamePostSceneLoader")->AddComponent<Infrastructure::Scenes::GamePostSceneLoader>();
    loader->gameController = [] { return static_cast<Infrastructure::Scenes::ISceneController*>(GameController::Instance()); };
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
