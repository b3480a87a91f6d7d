/*
 * Assembles a completion screen without playing a game: a small brick house on a turntable, a
 * model camera, the game screen's overlay and the completion screen, all wired to one completion
 * controller. Everything is built in a single call. A trigger component then counts frames and
 * drives the controller: it starts the ending on frame 2 and, if asked, plays the part of a
 * watched video later. The trigger needs the controller's references in place by its second
 * update, so the wiring is done in the builder.
 */
#include "app/dev/CompletionDevScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/PreviewRotation.h"
#include "application/toolkit/TransformRef.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/complete/CompletionScreenBuilder.h"
#include "game/complete/ConfettiEffect.h"
#include "game/ui/GameScreenBuilder.h"
#include "game/ui/TimerComponent.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using ApplicationState::GameState::Complete::CompleteGameController;

/// Starts the completion on its second frame, as the game controller would after the last brick;
/// with `watchAtFrame` the x2 offer is taken at that frame and the doubled amount shown.
class CompletionTrigger final : public Component {
public:
    Ref<CompleteGameController> controller;
    Ref<ApplicationState::GameState::Complete::CompleteGameView> view;
    bool offer = true;
    // The frame count is already 1 at the first comparison, so -1 never matches and no video is
    // played.
    int watchAtFrame = -1;
    int frames = 0;
    void Update() override {
        // Counts even while there is no controller. Both steps below compare for equality, so each
        // one runs at most once, on exactly its frame.
        ++frames;
        if (!controller) return;
        // The amount is 60 with the offer, so that the 120 sent for a watched video is its double;
        // without the offer it is 30.
        if (frames == 2) controller->StartEndGame(offer ? 60 : 30, offer, true);
        if (frames == watchAtFrame && view) {
            view->OnVideoEnded(false);                  // as a video watched to the end
            controller->UpdateMergedRewardAmount(120);  // what the game controller answers a watched video with
        }
    }
};

// Makes a new material on each call. Bricks share one only when they are given the same pointer,
// as the walls are.
std::shared_ptr<Material> Plastic(const glm::vec4& color, float smoothness = 0.72f) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    material->SetFloat("_Smoothness", smoothness);
    return material;
}

/// A finished little house of bricks on a baseplate, under `root`: what a completed model looks like.
void AddFinishedModel(Transform& root) {
    constexpr float pitch = Primitives::StudPitch;
    // A brick is three plates high. Below, `level` counts whole bricks, while the `plates`
    // argument counts single plates.
    constexpr float brick = 3.0f * Primitives::PlateHeight;
    const auto red = Plastic({0.84f, 0.12f, 0.11f, 1.0f}), white = Plastic({0.96f, 0.96f, 0.94f, 1.0f}),
               blue = Plastic({0.06f, 0.36f, 0.78f, 1.0f}), yellow = Plastic({0.99f, 0.78f, 0.08f, 1.0f}),
               azure = Plastic({0.42f, 0.70f, 1.0f, 1.0f}, 0.9f), green = Plastic({0.32f, 0.66f, 0.34f, 1.0f}, 0.55f),
               brown = Plastic({0.55f, 0.33f, 0.18f, 1.0f}, 0.5f);
    // Places one brick under the root. In `studs`, x and z are counted in stud pitches but y is
    // added as a plain length, which is why the roof passes multiples of PlateHeight.
    auto add = [&root](int columns, int rows, int plates, const std::shared_ptr<Material>& material, glm::vec3 studs,
                       float level) {
        auto* object = GameObject::Create("Brick", &root);
        // The extra PlateHeight lifts level 0 onto the one-plate baseplate. A roof plate at level
        // 3, step 1 lands at 1 + 9 + 1 = 11 plate heights.
        object->transform().SetLocalPosition(
            {studs.x * pitch, Primitives::PlateHeight + level * brick + studs.y, studs.z * pitch});
        object->AddComponent<MeshFilter>(Primitives::Brick(columns, rows, plates));
        object->AddComponent<MeshRenderer>(material);
    };
    auto* plate = GameObject::Create("Baseplate", &root);
    plate->AddComponent<MeshFilter>(Primitives::Brick(8, 8, 1));
    plate->AddComponent<MeshRenderer>(green)->SetCastShadows(false);

    // Four walls, two bricks high, in running bond: white corners, red between, a door and windows.
    for (int level = 0; level < 3; ++level) {
        // Levels run 0, 1, 2, so only level 1 is odd; there the two side walls turn from red to
        // white while the corners stay white.
        const bool odd = level % 2 == 1;
        add(2, 1, 3, white, {-2.0f, 0.0f, -2.5f}, static_cast<float>(level));
        add(2, 1, 3, white, {2.0f, 0.0f, -2.5f}, static_cast<float>(level));
        add(2, 1, 3, white, {-2.0f, 0.0f, 2.5f}, static_cast<float>(level));
        add(2, 1, 3, white, {2.0f, 0.0f, 2.5f}, static_cast<float>(level));
        add(1, 4, 3, odd ? white : red, {-2.5f, 0.0f, 0.0f}, static_cast<float>(level));
        add(1, 4, 3, odd ? white : red, {2.5f, 0.0f, 0.0f}, static_cast<float>(level));
        add(2, 1, 3, red, {0.0f, 0.0f, 2.5f}, static_cast<float>(level));
        // The middle of the front stays open at levels 0 and 1 for the door, which is 6 plates or
        // two bricks tall. Only level 2 closes the wall above it.
        if (level == 2) add(2, 1, 3, red, {0.0f, 0.0f, -2.5f}, 2.0f);
    }
    // The door stands 0.05 of a stud further out than the front row at -2.5, and the windows 0.12
    // further out than the side walls. The window panes share their place with wall bricks, so
    // without this offset they would not stand out from the wall.
    add(2, 1, 6, yellow, {0.0f, 0.0f, -2.55f}, 0.0f);  // the door
    add(1, 2, 3, azure, {-2.62f, 0.0f, 0.0f}, 1.0f);   // windows
    add(1, 2, 3, azure, {2.62f, 0.0f, 0.0f}, 1.0f);
    // A stepped roof of plates and a chimney.
    for (int step = 0; step < 4; ++step) {
        // Steps 0 to 3 give sizes 6, 4, 2 and 2: the last would come to 0, so it falls back to 2
        // and repeats the size below.
        const int size = 6 - step * 2 > 0 ? 6 - step * 2 : 2;
        add(size, size, 1, step % 2 ? blue : Plastic({0.10f, 0.45f, 0.88f, 1.0f}),
            {0.0f, Primitives::PlateHeight * step, 0.0f}, 3.0f);
    }
    // The chimney starts one plate up, level with the roof's second step, and is 6 plates tall, so
    // it rises past the four roof steps.
    add(1, 1, 6, brown, {1.5f, Primitives::PlateHeight, 1.5f}, 3.0f);
}

}  // namespace

// `watchVideo` belongs together with `offerDoubleReward`: the trigger sends a merged amount of
// 120, which is the double only of the 60 that goes with the offer.
void BuildCompletionDevScene(Scene& scene, bool offerDoubleReward, bool watchVideo) {
    Infrastructure::Localization::LocalizationManager::Initialize("English");
    // These settings are global, not part of the scene. The reset comes first so that the values
    // below start from a known state and are not wiped again.
    RenderSettings::Reset();
    RenderSettings::skyTopColor = {0.33f, 0.60f, 0.95f, 1.0f};
    RenderSettings::skyHorizonColor = {0.80f, 0.90f, 0.99f, 1.0f};
    RenderSettings::skyGroundColor = {0.80f, 0.90f, 0.99f, 1.0f};
    RenderSettings::ambientSkyColor = {0.52f, 0.58f, 0.72f, 1.0f};
    RenderSettings::ambientGroundColor = {0.40f, 0.37f, 0.34f, 1.0f};
    RenderSettings::ambientIntensity = 0.95f;
    RenderSettings::exposure = 0.85f;

    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50.0f, 130.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetIntensity(1.5f);
    light->SetShadows(LightShadows::Soft);
    light->SetShadowStrength(0.7f);

    // The model zone: a turntable with the finished model, seen from above the front.
    GameObject* modelRoot = scene.CreateGameObject("ModelRoot");
    auto plate = std::make_shared<Material>();
    plate->SetColor({0.95f, 0.93f, 0.88f, 1.0f});
    plate->SetFloat("_Smoothness", 0.3f);
    GameObject* table = scene.CreateGameObject("Turntable");
    table->transform().SetPosition({0.0f, -0.06f, 0.0f});
    table->AddComponent<MeshFilter>(Primitives::Cylinder());
    table->AddComponent<MeshRenderer>(plate)->SetCastShadows(false);
    table->transform().SetLocalScale({6.4f, 0.12f, 6.4f});
    AddFinishedModel(modelRoot->transform());
    auto* preview = modelRoot->AddComponent<Toolkit::PreviewRotation>();
    // Starts switched off, so the model stands still at first; the controller gets hold of it
    // below.
    preview->SetEnabled(false);

    GameObject* cameraObject = scene.CreateGameObject("ModelCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(40.0f);
    camera->SetClearFlags(CameraClearFlags::Skybox);
    camera->SetRect(Rect(0.0f, 0.38f, 1.0f, 0.62f));  // the model zone above the brick box while building
    // A model camera placement: pivot, pitch and distance, a quarter turn off the front.
    const glm::vec3 pivot(0.0f, 0.9f, 0.0f);
    cameraObject->transform().SetEulerAngles({30.0f, -32.0f, 0.0f});
    // Steps back 21 units from the pivot along the view direction, which puts the pivot in the
    // centre of the camera's view. The angles have to be set before this line because forward()
    // depends on them.
    cameraObject->transform().SetPosition(pivot - cameraObject->transform().forward() * 21.0f);

    auto game = ApplicationState::GameState::UI::BuildGameScreen();
    game.timer->SetSec(75.0f);
    auto completion = ApplicationState::GameState::Complete::BuildCompletionScreen();
    CompleteGameController& controller = *completion.controller;
    controller.modelZoneCamera = camera;
    controller.timer = game.timer;
    // The game screen's timer gets a label that belongs to the completion screen, so both screens
    // must be built by this point.
    game.timer->textEndGameTimer = completion.timeLabel;
    controller.previewRotation = preview;
    for (ParticleSystem* ps : ApplicationState::GameState::Complete::BuildConfetti(*camera)) {
        // A fixed seed gives the confetti the same random values on each run, which keeps
        // screenshots comparable.
        ps->SetSeed(11);
        controller.endGameParticles.emplace_back(ps);
    }

    auto* trigger = scene.CreateGameObject("CompletionTrigger")->AddComponent<CompletionTrigger>();
    trigger->controller = &controller;
    trigger->view = completion.view;
    trigger->offer = offerDoubleReward;
    // Leaves 238 frames between the start of the completion on frame 2 and the video.
    if (watchVideo) trigger->watchAtFrame = 240;
}

}  // namespace Kestrum::Dev
