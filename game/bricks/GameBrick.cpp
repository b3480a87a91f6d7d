#include "game/bricks/GameBrick.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/model/ModelBricksGroup.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

using Infrastructure::Links::GameSound;

GameBrick::GameBrick(const GameBrick& other)
    : Component(other),
      _ignoredByModel(other._ignoredByModel),
      mainRenderer(other.mainRenderer),
      brickMaterial(other.brickMaterial),
      useAdditionalMaterial(other.useAdditionalMaterial),
      brickAdditionalMaterial(other.brickAdditionalMaterial),
      connectDirection(other.connectDirection),
      modelBricksGroup(other.modelBricksGroup),
      modelID(other.modelID),
      _instructionRotation(other._instructionRotation),
      _connectPosition(other._connectPosition),
      _installed(other._installed),
      _physics(other._physics) {
    // A copy looks its outline up on its own renderer; a running animation stays with the original.
    brickMaterial.ForgetOutline();
    for (auto& m : brickAdditionalMaterial) m.ForgetOutline();
}

void GameBrick::Awake() {
    _soundService = Infrastructure::Links::FindLink<Infrastructure::Links::ISoundLink>();
    ApplyMaterial();
}

void GameBrick::OnCloned(const Engine::CloneMap& map) {
    mainRenderer = map.Map(mainRenderer);
    modelBricksGroup = map.Map(modelBricksGroup);
}

BrickMesh* GameBrick::MainRenderer() {
    if (!mainRenderer) mainRenderer = gameObject().GetComponentInChildren<BrickMesh>(true);
    return mainRenderer.Get();
}

Model::ModelBricksGroup* GameBrick::ModelBricksGroup() const { return modelBricksGroup.Get(); }

void GameBrick::SetModelBricksGroup(Model::ModelBricksGroup* group) { modelBricksGroup = group; }

std::string GameBrick::ColoredID() {
    BrickMesh* renderer = MainRenderer();
    std::string id = renderer ? renderer->gameObject().name() : std::string();
    id += ToString(brickMaterial.MaterialType);
    id += brickMaterial.ColorName;
    id += brickMaterial.PrintName;
    return id;
}

Bounds GameBrick::WorldBounds() {
    BrickMesh* renderer = MainRenderer();
    if (!renderer) return Bounds(transform().position(), glm::vec3(0.0f));
    return renderer->WorldBounds();
}

glm::vec3 GameBrick::Center() { return WorldBounds().center; }

void GameBrick::SetInstalled(bool installed) {
    _installed = installed;
    gameObject().SetActive(installed);
}

void GameBrick::ApplyMaterial() {
    BrickMesh* renderer = MainRenderer();
    if (!renderer) return;
    brickMaterial.Apply(*renderer);
    auto& pool = BricksMaterialsPool::Instance();
    if (!useAdditionalMaterial) {
        renderer->SetSharedMaterial(pool.Get(brickMaterial.MaterialType, brickMaterial.ColorName, brickMaterial.PrintName));
        return;
    }
    std::vector<std::shared_ptr<BrickRenderMaterial>> slots = renderer->SharedMaterials();
    bool changed = false;
    if (slots.size() < brickAdditionalMaterial.size()) {
        slots.resize(brickAdditionalMaterial.size());
        changed = true;
    }
    for (std::size_t i = 0; i < brickAdditionalMaterial.size(); ++i) {
        const BrickMaterial& entry = brickAdditionalMaterial[i];
        auto material = pool.Get(entry.MaterialType, entry.ColorName, entry.PrintName);
        if (slots[i] != material) {
            slots[i] = material;
            changed = true;
        }
    }
    if (changed) renderer->SetSharedMaterials(std::move(slots));
}

void GameBrick::EnablePhysics(bool enable, bool simpleCollider) {
    if (_physics.simulated != enable) _physics.simulated = enable;
    if (_physics.hasSimpleCollider && _physics.simpleColliderEnabled != simpleCollider)
        _physics.simpleColliderEnabled = simpleCollider;
    if (_physics.mainColliderEnabled != !simpleCollider) _physics.mainColliderEnabled = !simpleCollider;
}

void GameBrick::EnableSpawnTriggering(bool enable) { _physics.isTrigger = enable; }

void GameBrick::Spawn() {
    gameObject().SetActive(true);
    EnablePhysics(true, false);
}

void GameBrick::EnablePicking(bool enable) { _physics.pickingEnabled = enable; }

void GameBrick::AnimateInstall(std::shared_ptr<AnimationToken> animationToken, float connectBrickDiretionMultiplier) {
    if (_installAnimationRoutine.IsRunning()) return;
    Engine::Transform& t = transform();
    _connectPosition = t.localPosition();
    t.SetLocalPosition(t.localPosition() - connectDirection * (t.lossyScale().x * 0.5f * connectBrickDiretionMultiplier));
    Engine::RoutineHandle handle = StartRoutine(InstallRoutine(std::move(animationToken)));
    // A routine that ended within its first step has nothing left to run.
    _installAnimationRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
}

Engine::Routine GameBrick::InstallRoutine(std::shared_ptr<AnimationToken> token) {
    Engine::Transform& t = transform();
    auto distanceSqr = [&] {
        glm::vec3 d = t.localPosition() - _connectPosition;
        return glm::dot(d, d);
    };
    while (distanceSqr() > 0.0001f) {
        float fraction = std::clamp(Engine::Time::deltaTime() * 7.0f * t.lossyScale().x, 0.0f, 1.0f);
        t.SetLocalPosition(glm::mix(t.localPosition(), _connectPosition, fraction));
        if (distanceSqr() <= 0.0001f && _soundService) _soundService->Play(GameSound::PasteBrick, true, 1.0f, 1.0f);
        co_await Engine::NextFrame();
    }
    t.SetLocalPosition(_connectPosition);
    _installAnimationRoutine = Engine::RoutineHandle();
    if (token && token->FinishCallback) token->FinishCallback();
}

void GameBrick::SetGhostMaterial(const glm::vec4& outlineColor) {
    BrickMesh* renderer = MainRenderer();
    if (!renderer) return;
    BrickOutline* outline = brickMaterial.FindOutline(*renderer);
    if (!outline || !outline->IsEnabled()) {
        renderer->MakeGhost();
        brickMaterial.SetOutline(true, 5.0f, outlineColor);
        outline = brickMaterial.Outline();
    }
    if (outline) {
        glm::vec4 d = outline->OutlineColor - outlineColor;
        if (glm::dot(d, d) >= 1e-10f) outline->OutlineColor = outlineColor;
    }
}

bool GameBrick::IsOutlineEnabled() {
    BrickMesh* renderer = MainRenderer();
    BrickOutline* outline = renderer ? brickMaterial.FindOutline(*renderer) : nullptr;
    return outline && outline->IsEnabled();
}

void GameBrick::SetOutline(bool enable, const glm::vec4& color) { brickMaterial.SetOutline(enable, color); }

void GameBrick::SetOutline(bool enable, float outlineWidth, const glm::vec4& color) {
    brickMaterial.SetOutline(enable, outlineWidth, color);
}

void GameBrick::SetBlackedMaterial() {
    BrickMesh* renderer = MainRenderer();
    if (renderer) renderer->MakeBlacked();
}

void GameBrick::HandleTriggerExit(const Engine::GameObject& other) {
    if (other.CompareTag(TagSpawnCollider)) EnableSpawnTriggering(false);
}

void GameBrick::HandleCollision(float sqrRelativeSpeed) {
    float speed = std::min(sqrRelativeSpeed, BrickCollisionMaxSqrVelocity);
    if (speed <= BrickCollisionMinSqrVelocity) return;
    if (_soundService) _soundService->Play(GameSound::BrickFallType1, true, speed / BrickCollisionMaxSqrVelocity, 1.0f);
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
