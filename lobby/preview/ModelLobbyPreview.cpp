/*
 * Builds what the root shows for a state and eases the root's scale. SetModel stores the item,
 * drops the cached template and goes through SetState, which runs Clear or one of the Show
 * methods. These take the template on demand and leave a wanted scale, which Update approaches
 * frame by frame. _model is set for a built model but stays null for a heap, and ShowDestroy
 * relies on that to choose between breaking what is shown and building a model first. LateUpdate
 * separately hands the camera's picture to the UI image.
 */
#include "lobby/preview/ModelLobbyPreview.h"

#include <algorithm>
#include <cmath>

#include "application/assets/IAssetsCoreService.h"
#include "application/links/Links.h"
#include "application/sound/SoundPlayerService.h"
#include "application/toolkit/PreviewRotation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTexture.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"
#include "meta/models/IModelsService.h"
#include "meta/models/ModelAssetsConfig.h"

namespace Kestrum::ApplicationState::LobbyState::Preview {

using GameState::Bricks::GameBrick;
using GameState::Model::GameModel;
using Infrastructure::Links::FindLink;

namespace {

std::vector<int> AllBrickIds(GameModel& model) {
    std::vector<int> ids;
    for (GameBrick* brick : model.GetBuildingBricks()) ids.push_back(brick->ModelID());
    return ids;
}

}  // namespace

void ModelLobbyPreview::SetModel(const Infrastructure::ItemEntities::ItemEntity& modelItem, State state) {
    if (bricksSpawner) bricksSpawner->Stop();
    // The template is cached per item, so it has to go before the new item is shown.
    _template.reset();
    _modelItem = modelItem;
    if (previewRotation) previewRotation->Reset();
    // The new model always gets its state, even one equal to the shown model's.
    _state = state == State::None ? State::Buy : State::None;
    // With Buy shown and Buy asked for, _state is None by now and the early return in SetState is
    // not taken. Asking for None arrives with Buy instead, so Clear still runs.
    SetState(state);
}

// Only a found template is cached. After a failure the next call looks it up again, and logs
// again.
std::shared_ptr<Engine::Template> ModelLobbyPreview::CurrentActualModelTemplate() {
    if (_template || !_modelItem) return _template;
    auto* assets = FindLink<Infrastructure::Assets::IAssetsCoreService>();
    const Meta::Models::ModelAssetsConfig* config = assets ? assets->GetModelAssetsConfigById(_modelItem->Id) : nullptr;
    _template = config ? config->GameModelTemplate() : nullptr;
    if (!_template) Engine::Log::Error("[ModelLobbyPreview] Model {0} has no template to show", _modelItem->Id);
    return _template;
}

void ModelLobbyPreview::SetState(State state) {
    if (state == _state) return;
    switch (state) {
        case State::None: Clear(); break;
        case State::Buy: ShowBuy(); break;
        case State::Empty: ShowEmpty(); break;
        case State::InProgress: ShowInProgress(); break;
        case State::Destroy: ShowDestroy(); break;
    }
    // Stored even when a Show method gave up early, for example without a template. Asking for the
    // same state again is then no retry; SetModel is.
    _state = state;
}

void ModelLobbyPreview::Clear() {
    if (bricksSpawner) bricksSpawner->Stop();
    if (previewRoot)
        for (Engine::Transform* child : previewRoot->children()) Engine::Destroy(&child->gameObject());
    // The heap's source stands under heapSource, so clearing the root's children does not reach
    // it.
    if (auto* source = _heapInstance.Get()) Engine::Destroy(source);
    _heapInstance = nullptr;
    _model = nullptr;
}

// Builds the model under the root and records it in _model. On null nothing was recorded, and
// callers stop there with the root left as Clear made it.
GameModel* ModelLobbyPreview::Instantiate() {
    auto source = CurrentActualModelTemplate();
    if (!source || !previewRoot) return nullptr;
    Engine::GameObject* instance = Engine::Instantiate(*source, previewRoot.Get());
    auto* model = instance ? instance->GetComponent<GameModel>() : nullptr;
    if (!model) {
        Engine::Log::Error("[ModelLobbyPreview] The template of model {0} is not a model", ModelId());
        if (instance) Engine::Destroy(instance);
        return nullptr;
    }
    // A picture until it collapses: none of its colliders take part in the physics (a model's
    // touching bricks would otherwise cost contacts every step).
    for (auto* collider : instance->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
    // At the origin with unit scale, the model leaves all sizing to the root, which is what
    // FittingScale's result is meant for.
    Engine::Transform& t = model->transform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    _model = model;
    return model;
}

void ModelLobbyPreview::FitModel() {
    // Snaps the root to 1 first, so each fit grows or shrinks from the same start instead of from
    // the last model's scale.
    SetScale(glm::vec3(1.0f), false);
    if (auto* model = _model.Get()) SetScale(glm::vec3(FittingScale(*model)), true);
}

void ModelLobbyPreview::ShowBuy() {
    Clear();
    GameModel* model = Instantiate();
    if (!model) return;
    model->RestoreProgress(AllBrickIds(*model));  // the whole shape, in the dark
    for (GameBrick* brick : model->GetBuildingBricks()) brick->SetBlackedMaterial();
    FitModel();
}

void ModelLobbyPreview::ShowEmpty() {
    Clear();
    auto source = CurrentActualModelTemplate();
    if (!source || !heapSource || !previewRoot || !bricksSpawner) return;
    // The bricks are copied from an instance that is never shown.
    Engine::GameObject* instance = Engine::Instantiate(*source, heapSource.Get());
    auto* model = instance ? instance->GetComponent<GameModel>() : nullptr;
    if (!model) {
        if (instance) Engine::Destroy(instance);
        return;
    }
    _heapInstance = instance;
    std::vector<GameBrick*> bricks = model->GetBuildingBricks();
    // Shuffling before the cut makes the heap a random pick of bricks, not the first ones of the
    // model.
    std::shuffle(bricks.begin(), bricks.end(), _random);
    const int wanted = std::uniform_int_distribution<int>(HeapMin, HeapMax)(_random);
    // A model with fewer bricks than wanted gives all it has: 7 bricks and a wanted 15 make a heap
    // of 7.
    bricks.resize(std::min(bricks.size(), static_cast<std::size_t>(wanted)));
    // The sources are coloured before Spawn because the heap is made from them.
    for (GameBrick* brick : bricks) brick->ApplyMaterial();
    bricksSpawner->Spawn(bricks, 1.0f, previewRoot.Get());
    SetScale(glm::vec3(1.0f), true);
}

// Shows the installed bricks in colour. Without the models service the progress counts as empty.
// The fit measures uninstalled bricks too, so a model keeps its scale as it gets built.
void ModelLobbyPreview::ShowInProgress() {
    Clear();
    GameModel* model = Instantiate();
    if (!model) return;
    auto* models = FindLink<Meta::Models::IModelsService>();
    const std::vector<std::int32_t> progress =
        models ? models->GetModelProgress(ModelId()) : std::vector<std::int32_t>{};
    const std::vector<int> installed(progress.begin(), progress.end());
    model->RestoreProgress(installed);
    for (GameBrick* brick : model->GetBuildingBricks())
        if (brick->Installed()) brick->ApplyMaterial();
    FitModel();
}

// Breaks the model that is already shown, so the silhouette itself falls apart. After a heap there
// is none, and the whole model is built first.
void ModelLobbyPreview::ShowDestroy() {
    GameModel* model = _model.Get();
    if (!model) {
        Clear();
        model = Instantiate();
        if (!model) return;
        model->RestoreProgress(AllBrickIds(*model));
    }
    if (auto* sound = FindLink<Infrastructure::Sound::SoundPlayerService>())
        sound->Play(Infrastructure::Sound::SoundType::DropBrickType1, false);
    for (GameBrick* brick : model->GetBuildingBricks()) {
        brick->ApplyMaterial();
        if (auto* body = brick->MainRigidbody())
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
        brick->EnablePhysics(true, true);
    }
    // Shrinks from the wanted scale, not the momentary one: a model fitted at 1.2 goes to 0.8,
    // even if it was still growing.
    SetScale(_desiredScale / 1.5f, true);
}

float ModelLobbyPreview::FittingScale(GameModel& model) {
    // Measured in the model's own space: the root's scale and turn do not change the answer.
    const glm::mat4 toModel = model.transform().worldToLocalMatrix();
    glm::vec3 reach(0.0f);
    for (GameBrick* brick : model.GetBuildingBricks())
        for (Engine::Collider* collider : brick->MainColliders()) {
            const Engine::Bounds b = collider->ComputeBounds(toModel * collider->transform().localToWorldMatrix());
            // Takes the distance from the origin, not the size: a box from -1 to 3 reaches 3,
            // since the model turns and scales about its origin.
            reach = glm::max(reach, glm::max(glm::abs(b.min()), glm::abs(b.max())));
        }
    // No colliders, or a model flat along an axis, would mean dividing by zero; such a model keeps
    // unit scale.
    if (reach.x <= 0.0f || reach.y <= 0.0f || reach.z <= 0.0f) return 1.0f;
    // The tightest axis decides. A reach of (2, 6, 1) gives min(0.5, 0.25, 1) = 0.25, times 2.5 is
    // 0.625.
    return FrameHalfWidth * std::min({1.0f / reach.x, 1.5f / reach.y, 1.0f / reach.z});
}

void ModelLobbyPreview::SetScale(const glm::vec3& scale, bool animated) {
    _desiredScale = scale;
    if (animated) return;
    // Both scales are set alike, so Update finds nothing left to animate.
    _previousScale = scale;
    if (previewRoot) previewRoot->SetLocalScale(scale);
}

void ModelLobbyPreview::Update() {
    if (!previewRoot || _previousScale == _desiredScale) return;
    // The share of the remaining gap closed in this frame: 0.02 s gives 0.1, so 1.0 on the way to
    // 2.0 becomes 1.1. The cap keeps a long frame from overshooting.
    const float t = std::min(Engine::Time::deltaTime() * ScaleSpeed, 1.0f);
    _previousScale = glm::mix(_previousScale, _desiredScale, t);
    // Easing alone only creeps closer; the snap makes the scales equal, and the test at the top
    // then ends the work.
    if (glm::all(glm::lessThan(glm::abs(_previousScale - _desiredScale), glm::vec3(1e-5f))))
        _previousScale = _desiredScale;
    previewRoot->SetLocalScale(_previousScale);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Preview

namespace Kestrum::ApplicationState::LobbyState::Preview {

void ModelLobbyPreview::LateUpdate() {
    // The camera's picture reaches the screen once the graphics device has made the texture.
    if (_shownPicture || !picture || !pictureImage) return;
    // An id of 0 means there is no texture yet, and the next frame tries again. Once set,
    // _shownPicture stops further attempts.
    if (unsigned id = picture->GpuTexture()) {
        _shownPicture = Engine::UiTexture::Borrow({id, picture->width(), picture->height()});
        pictureImage->SetTexture(_shownPicture);
        pictureImage->SetColor(glm::vec4(1.0f));
    }
}

// Camera and image are separate objects that may outlive this one, so both let go of the picture
// here.
void ModelLobbyPreview::OnDestroy() {
    if (auto* camera = previewCamera.Get()) camera->SetTargetTexture(nullptr);
    if (auto* image = pictureImage.Get()) image->SetTexture(nullptr);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Preview
