/*
 * Creates the whole game scene in code and wires its components together. Two worlds share it: the
 * brick box around the origin and the model far along x, each with its own camera and drag plane,
 * plus an overlay camera for the dragged brick and a remote corner for instruction pictures.
 * BuildGameScene makes the cameras, box and model first, then the UI, the controller, the dragger
 * and picking, because later components take pointers to earlier ones. Several objects are created
 * inactive, wired, and only then activated. The finished set is returned and also kept in a
 * static, from which CurrentGameScene answers later calls.
 */
#include "game/scene/GameScene.h"

#include <memory>

#include "application/services/ServicesProvider.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/box/BricksSpawner.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/bricks/BrickInstructionTextureCreator.h"
#include "game/bricks/ColorSymbolsSwitch.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCamera.h"
#include "game/camera/ModelViewOrbit.h"
#include "game/controller/GameController.h"
#include "game/controller/GameScene.h"
#include "game/dragging/ConstructingBrickDragger.h"
#include "game/help/HelpSelect.h"
#include "game/instruction/BricksInstructionView.h"
#include "game/picking/BrickPickingController.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameSceneAdapters.h"
#include "game/scene/GameSceneLayout.h"
#include "game/scene/GameSceneUi.h"

namespace Kestrum::ApplicationState::GameState::Scene {

namespace {

using Engine::GameObject;
using Engine::Ref;
using Infrastructure::Services::ServicesProvider;

// World height at which a brick is dragged over the box. The box drag plane, the dragger and the
// teleport aligner all take it from here, so that they agree on one height.
constexpr float DraggingHeight = 1.4f;
// Serves as both the bricks camera's background and the floor's material colour, so a view past
// the edge of the floor mesh does not show a strongly different colour.
constexpr glm::vec4 BoxFloorColor{0.86f, 0.90f, 0.95f, 1.0f};

// The scene's main objects, held as Refs because the static that stores them lives longer than a
// scene. Both brace lists that use it are positional, so a new or moved field has to be changed
// there too.
struct SceneRefs {
    Ref<Controller::GameController> controller;
    Ref<Picking::BrickPickingController> picking;
    Ref<Dragging::ConstructingBrickDragger> dragger;
    Ref<Camera::ModelCamera> modelCamera;
    Ref<Engine::Camera> bricksCamera;
    Ref<Box::BuildingBoxBuilder> box;
    Ref<Box::BricksSpawner> spawner;
    Ref<Instruction::BricksInstructionView> panel;
    Ref<GameSceneLayout> layout;
    Ref<GameObject> modelRoot;
    Ref<Camera::ModelViewOrbit> orbit;
};

SceneRefs& Current() {
    // Made on the first call and empty until BuildGameScene fills it at its end.
    static SceneRefs refs;
    return refs;
}

// Makes a new material on each call, so changing the floor's look later leaves the pedestal and
// the ground alone.
std::shared_ptr<Engine::Material> Matte(const glm::vec4& color, float smoothness) {
    auto material = std::make_shared<Engine::Material>();
    material->SetColor(color);
    material->SetFloat("_Smoothness", smoothness);
    return material;
}

void SetUpLook() {
    using Engine::RenderSettings;
    // These settings are global, so the reset comes first: values not set below return to their
    // defaults instead of carrying over from an earlier scene.
    RenderSettings::Reset();
    RenderSettings::skyTopColor = {0.40f, 0.64f, 0.93f, 1.0f};
    RenderSettings::skyHorizonColor = {0.86f, 0.92f, 0.98f, 1.0f};
    // Same colour as the horizon, and the fog takes it too, so distant ground fades into the sky
    // without a visible edge.
    RenderSettings::skyGroundColor = {0.86f, 0.92f, 0.98f, 1.0f};
    RenderSettings::ambientSkyColor = {0.52f, 0.58f, 0.72f, 1.0f};
    RenderSettings::ambientGroundColor = {0.40f, 0.37f, 0.34f, 1.0f};
    RenderSettings::ambientIntensity = 0.95f;
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizonColor;
    RenderSettings::fogStartDistance = 26.0f;
    RenderSettings::fogEndDistance = 70.0f;
    RenderSettings::shadowDistance = 30.0f;
    RenderSettings::exposure = 0.82f;
}

/// A wall the box builder places: a unit box, scaled by the builder, reaching `height` up. Walls
/// and floor keep bricks in but let presses through: a brick against a wall can still be picked.
GameObject* Wall(const char* name, float height) {
    GameObject* wall = GameObject::Create(name);
    wall->SetLayer(Engine::Layers::IgnoreRaycast);
    // The centre offset keeps the bottom at -0.5, where a unit box has it, whatever the height.
    // For height 6 the centre is 2.5 and the wall spans -0.5 to 5.5; for 1.2 the centre is 0.1 and
    // it spans -0.5 to 0.7. These are local units, before the builder's scaling.
    wall->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f, height * 0.5f - 0.5f, 0.0f), glm::vec3(1.0f, height, 1.0f));
    return wall;
}

/// Picking colliders are for rays only: they touch nothing and raise no trigger callbacks.
void ConfigureLayers() {
    // Collisions are switched off per pair of layers, so the loop runs through them all,
    // PickableBrick with itself included.
    for (int layer = 0; layer < Engine::Layers::Count; ++layer)
        Engine::Physics::IgnoreLayerCollision(Engine::Layers::PickableBrick, layer, true);
}

/// Instruction pictures are made far from everything, on a layer no other camera draws.
Bricks::BrickInstructionTextureCreator* BuildInstructionPictures() {
    GameObject* pictures = GameObject::Create("InstructionPictures", nullptr, false);
    GameObject* brickPoint = GameObject::Create("BrickPoint", &pictures->transform());
    brickPoint->transform().SetLocalPosition({500.0f, 0.0f, 0.0f});
    brickPoint->SetLayer(Controller::InstructionPictureLayer);
    GameObject* pictureCameraObject = GameObject::Create("PictureCamera", &pictures->transform());
    // Shares x and y with the brick point and stands 20 units from it along z, so the two have to
    // be moved together.
    pictureCameraObject->transform().SetLocalPosition({500.0f, 0.0f, -20.0f});
    auto* pictureCamera = pictureCameraObject->AddComponent<Engine::Camera>();
    // With an orthographic view the 20 units of distance do not change how large a brick appears.
    pictureCamera->SetOrthographic(true);
    pictureCamera->SetCullingMask(1u << Controller::InstructionPictureLayer);
    pictureCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // Zero alpha leaves the picture transparent around the brick.
    pictureCamera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* creator = pictures->AddComponent<Bricks::BrickInstructionTextureCreator>();
    creator->brickPoint = brickPoint;
    creator->camera = pictureCamera;
    creator->renderTexture = std::make_shared<Engine::RenderTexture>(256, 256);
    // Activated last, so that code run on activation finds the point, camera and texture already
    // set.
    pictures->SetActive(true);
    return creator;
}

}  // namespace

// Reads the pointers from the stored Refs at the time of the call. The values are matched by
// position, so their order has to follow the fields of GameSceneObjects.
GameSceneObjects CurrentGameScene() {
    const SceneRefs& r = Current();
    return {r.controller.Get(),   r.picking.Get(),   r.dragger.Get(), r.modelCamera.Get(),
            r.bricksCamera.Get(), r.box.Get(),       r.spawner.Get(), r.panel.Get(),
            r.layout.Get(),       r.modelRoot.Get(), r.orbit.Get()};
}

// Builds everything from nothing on each call and replaces the set that CurrentGameScene reports;
// it does not remove objects of an earlier call.
GameSceneObjects BuildGameScene() {
    GameSceneObjects scene;
    SetUpLook();
    ConfigureLayers();

    // One sun for both worlds: high on the left, soft shadows falling right and towards the viewer,
    // short enough to stay on the plinth.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({66.0f, 120.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetColor({1.0f, 0.96f, 0.90f, 1.0f});
    light->SetIntensity(1.5f);
    light->SetShadows(Engine::LightShadows::Soft);
    light->SetShadowStrength(0.7f);
    light->SetShadowSoftness(4.0f);

    // ---- the box's world, around the origin ----
    GameObject* bricksCameraObject = GameObject::Create("BricksCamera");
    bricksCameraObject->SetTag("MainCamera");
    auto* bricksCamera = bricksCameraObject->AddComponent<Engine::Camera>();
    bricksCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    bricksCamera->SetBackgroundColor(BoxFloorColor);
    bricksCamera->SetNearClipPlane(0.5f);
    bricksCamera->SetFarClipPlane(60.0f);
    // Leaves out two layers: the dragged brick, which the overlay camera draws, and the
    // instruction pictures, which have their own camera. The model camera uses the same mask.
    bricksCamera->SetCullingMask(~(1u << Engine::Layers::DraggingBrick | 1u << Controller::InstructionPictureLayer));
    // Cameras draw in order of depth: the box at 0, the model at 1, and the dragged brick at 2
    // over both.
    bricksCamera->SetDepth(0.0f);
    bricksCameraObject->AddComponent<Engine::AudioListener>();
    scene.bricksCamera = bricksCamera;

    GameObject* boxObject = GameObject::Create("BrickBox");
    auto* box = boxObject->AddComponent<Box::BuildingBoxBuilder>();
    box->bricksCamera = bricksCamera;
    box->leftBoxObj = Wall("LeftWall", 6.0f);
    box->rightBoxObj = Wall("RightWall", 6.0f);
    box->bottomBoxObj = Wall("NearWall", 6.0f);
    // Much lower than the other three: its top is at 0.7 in local units, theirs at 5.5.
    box->topBoxObj = Wall("FarWall", 1.2f);
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(Engine::Layers::IgnoreRaycast);
    // Half a unit thick and centred at -0.25, so its top face is at local height 0, level with the
    // visible floor, which is a separate mesh without a collider.
    floor->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f, -0.25f, 0.0f), glm::vec3(1.0f, 0.5f, 1.0f));
    box->floorObj = floor;
    scene.box = box;

    // What the camera sees of the box: a soft felt floor, larger than the view.
    GameObject* floorSurface = GameObject::Create("BoxFloor");
    floorSurface->transform().SetPosition({0.0f, 0.0f, -5.0f});
    floorSurface->transform().SetLocalScale({4.0f, 1.0f, 4.0f});
    floorSurface->AddComponent<Engine::MeshFilter>(Engine::Primitives::Plane());
    auto* floorRenderer = floorSurface->AddComponent<Engine::MeshRenderer>(Matte(BoxFloorColor, 0.12f));
    floorRenderer->SetCastShadows(false);

    GameObject* spawnPoint = GameObject::Create("SpawnPoint");
    spawnPoint->transform().SetPosition({0.0f, 3.4f, -5.5f});
    auto* spawner = spawnPoint->AddComponent<Box::BricksSpawner>();
    spawner->spawnSpread = 2.2f;
    box->spawnPoint = spawnPoint;
    scene.spawner = spawner;
    // New bricks fall through each other until they have left this volume above the pile.
    GameObject* spawnVolume = GameObject::Create("SpawnVolume", &spawnPoint->transform());
    spawnVolume->SetTag(Bricks::GameBrick::TagSpawnCollider);
    spawnVolume->SetLayer(Engine::Layers::IgnoreRaycast);  // presses reach the bricks inside it
    // As a child of the spawn point the volume moves along with it. At the starting height its
    // centre is at 3.4 + 0.8 = 4.2, and with a height of 3.2 it spans 2.6 to 5.8, clear of the
    // dragging height of 1.4.
    spawnVolume->transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    spawnVolume->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(6.5f, 3.2f, 6.5f))->SetIsTrigger(true);

    // The plane rays hit while a brick is pushed or dragged over the box (shared by both).
    GameObject* boxDragPlane = GameObject::Create("BoxDragPlane");
    boxDragPlane->SetLayer(Engine::Layers::DragPlane);
    boxDragPlane->transform().SetPosition({0.0f, DraggingHeight, -5.0f});
    // Thin along y, so it acts as a horizontal plane, and wide enough that slanted rays still meet
    // it far outside the box.
    boxDragPlane->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(400.0f, 0.02f, 400.0f));
    GameObject* jointObject = GameObject::Create("DragJoint");
    auto* joint = jointObject->AddComponent<Engine::DragJoint>();
    joint->SetStiffness(0.35f);
    joint->SetMaxForce(60.0f);
    GameObject* brickPoint = GameObject::Create("BrickPoint");
    // Left at the origin for now, like its model counterpart; both are handed to the aligner,
    // which runs at the end.
    GameObject* brickTeleport = GameObject::Create("BrickZoneTeleportPoint");

    // ---- the model's world, far along x ----
    GameObject* modelRoot = GameObject::Create("ModelRoot");
    modelRoot->transform().SetPosition({ModelWorldX, ModelWorldY, 0.0f});
    scene.modelRoot = modelRoot;
    GameObject* pedestal = GameObject::Create("Pedestal");
    pedestal->transform().SetPosition({ModelWorldX, ModelWorldY - 0.62f, 0.0f});
    pedestal->transform().SetLocalScale({9.0f, 0.6f, 9.0f});
    pedestal->AddComponent<Engine::MeshFilter>(Engine::Primitives::Cylinder());
    pedestal->AddComponent<Engine::MeshRenderer>(Matte({0.97f, 0.95f, 0.90f, 1.0f}, 0.25f))->SetCastShadows(false);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({ModelWorldX, ModelWorldY - 1.25f, 0.0f});
    ground->transform().SetLocalScale({12.0f, 1.0f, 12.0f});
    ground->AddComponent<Engine::MeshFilter>(Engine::Primitives::Plane());
    // The ground under the plinth lies in the haze: a shadow on it would hang in the air past the plinth.
    auto* groundRenderer = ground->AddComponent<Engine::MeshRenderer>(Matte({0.78f, 0.86f, 0.80f, 1.0f}, 0.1f));
    groundRenderer->SetCastShadows(false);
    groundRenderer->SetReceiveShadows(false);

    GameObject* rig = GameObject::Create("ModelCameraRig");
    // Same position as the model root, so the pivot starts at the model's origin. The camera and
    // the model drag plane are both children of that pivot and follow its turns.
    rig->transform().SetPosition({ModelWorldX, ModelWorldY, 0.0f});
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    auto* modelCamera = pivot->AddComponent<Camera::ModelCamera>();
    modelCamera->positionLerpSpeed = 0.45f;
    modelCamera->distanceLerpSpeed = 0.45f;
    GameObject* modelCameraObject = GameObject::Create("ModelCamera", &pivot->transform());
    auto* modelView = modelCameraObject->AddComponent<Engine::Camera>();
    modelView->SetClearFlags(Engine::CameraClearFlags::Skybox);
    modelView->SetNearClipPlane(0.3f);
    modelView->SetFarClipPlane(120.0f);
    modelView->SetCullingMask(~(1u << Engine::Layers::DraggingBrick | 1u << Controller::InstructionPictureLayer));
    modelView->SetDepth(1.0f);
    modelCamera->camera = modelView;
    modelCamera->SetPose({{0.0f, 1.0f, 0.0f}, 30.0f, 11.0f});
    scene.modelCamera = modelCamera;
    // The brick a finger drags over the model is drawn over it, never hidden inside it.
    GameObject* overlayObject = GameObject::Create("DraggingBrickCamera", &modelCameraObject->transform());
    auto* overlay = overlayObject->AddComponent<Engine::Camera>();
    // Clearing depth alone keeps the picture already drawn, while nothing in it can cover the
    // brick.
    overlay->SetClearFlags(Engine::CameraClearFlags::Depth);
    overlay->SetNearClipPlane(0.3f);
    overlay->SetFarClipPlane(120.0f);
    overlay->SetCullingMask(1u << Engine::Layers::DraggingBrick);
    overlay->SetDepth(2.0f);
    // The model view's drag plane faces the camera through the rig's pivot.
    GameObject* modelDragPlane = GameObject::Create("ModelDragPlane", &pivot->transform());
    modelDragPlane->SetLayer(Engine::Layers::DragPlane);
    // Thin along local z, unlike the box's plane, which is thin along y.
    modelDragPlane->AddComponent<Engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(80.0f, 80.0f, 0.02f));
    GameObject* modelTeleport = GameObject::Create("ModelZoneTeleportPoint");

    // ---- the game ----
    GameSceneUi ui = BuildGameSceneUi();
    scene.panel = ui.panel;

    Bricks::BrickInstructionTextureCreator* pictures = BuildInstructionPictures();
    // The `false` creates the object inactive. The controller's links are set before
    // SetActive(true), and the objects below follow the same pattern.
    GameObject* controllerObject = GameObject::Create("GameController", nullptr, false);
    auto* controller = controllerObject->AddComponent<Controller::GameController>();
    controller->box = box;
    controller->spawner = spawner;
    controller->instructionView = ui.panel;
    controller->brickInstructionTextureCreator = pictures;
    controller->modelCamera = modelCamera;
    controller->modelRootPoint = modelRoot;
    controller->spawnSpreadMultiplier = 1.0f;
    controllerObject->AddComponent<Bricks::ColorSymbolsSwitch>();
    scene.controller = controller;

    controllerObject->SetActive(true);
    GameObject* finishedObject = GameObject::Create("FinishedBricks", nullptr, false);
    auto* finished = finishedObject->AddComponent<FinishedBricksPhysics>();
    finished->controller = controller;
    finished->spawner = spawner;
    finishedObject->SetActive(true);

    GameObject* draggerObject = GameObject::Create("BrickDragger", nullptr, false);
    auto* dragger = draggerObject->AddComponent<Dragging::ConstructingBrickDragger>();
    // Camera, plane and teleport point belong together per zone: mixing the box's camera with the
    // model's plane would aim rays at the wrong world.
    dragger->_bricksZoneCamera = bricksCamera;
    dragger->_modelZoneCamera = modelView;
    dragger->_bricksZoneDraggingPlane = boxDragPlane;
    dragger->_modelZoneDraggingPlane = modelDragPlane;
    dragger->_brickZoneDraggingHeight = DraggingHeight;
    dragger->_brickZoneTeleportPoint = brickTeleport;
    dragger->_modelZoneTeleportPoint = modelTeleport;
    draggerObject->SetActive(true);
    scene.dragger = dragger;

    GameObject* pickingObject = GameObject::Create("BrickPicking", nullptr, false);
    auto* picking = pickingObject->AddComponent<Picking::BrickPickingController>();
    // Picking knows the controller and the box only through small interfaces, so these adapters
    // stand between them.
    picking->gameController = std::make_shared<GameControllerPicking>(controller);
    picking->mainCamera = bricksCamera;
    picking->dragJoint = joint;
    // The same plane object the dragger uses, so pushing and dragging a brick happen at one
    // height.
    picking->dragPlane = boxDragPlane;
    picking->bricksZoneBox = std::make_shared<BoxBuilderWalls>(box);
    picking->brickPoint = brickPoint;
    picking->modelCamera = modelCamera;
    picking->dragger = dragger;
    picking->brickZoneTeleportPoint = brickTeleport;
    picking->modelZoneTeleportPoint = modelTeleport;
    // Has to be set while the object is inactive, so that it is there when picking makes its help
    // hint. The tutorial finger and hint are not set and stay null, and the tuning values keep
    // their defaults, such as a click threshold of 0.1.
    picking->helpSelectFactory = Help::HelpSelect::Factory(*controller);
    pickingObject->SetActive(true);
    scene.picking = picking;

    // Looking around the model while it is being built; presses on bricks stay picking's.
    GameObject* orbitObject = GameObject::Create("ModelViewOrbit", nullptr, false);
    auto* orbit = orbitObject->AddComponent<Camera::ModelViewOrbit>();
    orbit->modelCamera = modelCamera;
    // True for a brick in the box or in the model, ghost spots included, so a press on either does
    // not turn the view. The model is tested only when the box gives no brick, and without a
    // picking component the answer is false.
    orbit->pressTouchesBrick = [picking = Ref<Picking::BrickPickingController>(picking)](glm::vec2 screen) {
        const glm::vec3 point(screen, 0.0f);
        return picking && (picking->BrickUnderPress(point) || picking->ModelBrickUnderPress(point));
    };
    // A brick held by a finger keeps the camera still: the finger aims it at a spot.
    orbit->lookingAllowed = [controller = Ref<Controller::GameController>(controller),
                             dragger = Ref<Dragging::ConstructingBrickDragger>(dragger)] {
        // Looking around needs a loaded controller and a model that is not yet complete. The null
        // checks come first because the later terms use the pointers; a missing dragger does not
        // block looking.
        Progress::BuildingModel* model = controller ? controller->BuildingModel() : nullptr;
        return controller && controller->LoadIsComplete() && model && !model->IsCompleted() &&
               !(dragger && dragger->IsDragging());
    };
    orbitObject->SetActive(true);
    scene.orbit = orbit;

    GameObject* layoutObject = GameObject::Create("Layout", nullptr, false);
    auto* layout = layoutObject->AddComponent<GameSceneLayout>();
    layout->bricksCamera = bricksCamera;
    layout->modelCamera = modelView;
    layout->overlayCamera = overlay;
    layout->box = box;
    layout->safeAreaRect = ui.safeArea;
    layout->bottomFiller = ui.bottomFiller;
    layout->viewsBorderFade = ui.viewsBorderFade;
    layout->panelHeight = ui.panelHeight;
    // Shares the layout's object, so one SetActive call starts both, after both are wired.
    auto* aligner = layoutObject->AddComponent<TeleportPointsAligner>();
    aligner->bricksCamera = bricksCamera;
    aligner->modelCamera = modelView;
    aligner->brickZoneTeleportPoint = brickTeleport;
    aligner->modelZoneTeleportPoint = modelTeleport;
    aligner->modelDragPlane = modelDragPlane;
    aligner->brickZoneDraggingHeight = DraggingHeight;
    layoutObject->SetActive(true);
    // Called directly once the cameras, drag plane and points are wired, so that alignment has run
    // before the scene is handed out.
    aligner->Align();
    scene.layout = layout;

    // Stored as a whole at the very end, so no Ref from an earlier scene remains. It names the
    // same eleven objects as `scene`, in the field order of SceneRefs.
    Current() = SceneRefs{controller, picking,  dragger, modelCamera, bricksCamera, box,
                          spawner,    ui.panel, layout,  modelRoot,   orbit};
    return scene;
}

}  // namespace Kestrum::ApplicationState::GameState::Scene
