/*
 * Runs a single brick: its look, colliders, body, sounds and install animation. The look comes
 * from brickMaterial or, with useAdditionalMaterial, from one material per slot; ApplyMaterial
 * fetches these from the shared pool, while SetGhostMaterial gives the brick copies of its own.
 * Colliders form two sets, simple and main, that EnablePhysics swaps. AnimateInstall moves the
 * brick back from its place and lets a routine slide it in again, one step a frame.
 */
#include "game/bricks/GameBrick.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/Smoothing.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

using Infrastructure::Links::GameSound;

// The copied looks drop the outline they remember, so that the copy doesn't go on using the
// outline of the brick it was copied from.
GameBrick::GameBrick(const GameBrick& other) : Component(other), GameBrickSettings(other) {
    brickMaterial.ForgetOutline();
    for (auto& m : brickAdditionalMaterial) m.ForgetOutline();
}

void GameBrick::Awake() {
    _soundService = Infrastructure::Links::FindLink<Infrastructure::Links::ISoundLink>();
    ApplyMaterial();
}

void GameBrick::VisitReferences(Engine::ReferenceVisitor& references) {
    references(mainCollider, _pickingCollider, _simpleCollider, mainRigidbody, mainRenderer, modelBricksGroup);
}

// ---- references ----

Engine::Collider* GameBrick::MainCollider() {
    // Kept once found; while there is none, every call searches again. MainRigidbody and
    // MainRenderer work the same way.
    if (!mainCollider) mainCollider = gameObject().GetComponentInChildren<Engine::Collider>(true);
    return mainCollider.Get();
}

void GameBrick::SetMainCollider(Engine::Collider* collider) { mainCollider = collider; }

// Collects the colliders that share an object with the main one, less the simple and picking
// colliders, which are switched separately. Empty when the brick has no main collider.
std::vector<Engine::Collider*> GameBrick::MainColliders() {
    std::vector<Engine::Collider*> colliders;
    Engine::Collider* main = MainCollider();
    if (!main) return colliders;
    for (Engine::Collider* c : main->gameObject().GetComponents<Engine::Collider>())
        if (c != _simpleCollider.Get() && c != _pickingCollider.Get()) colliders.push_back(c);
    return colliders;
}

Engine::Collider* GameBrick::PickingCollider() const { return _pickingCollider.Get(); }
void GameBrick::SetPickingCollider(Engine::Collider* collider) { _pickingCollider = collider; }
Engine::Collider* GameBrick::SimpleCollider() const { return _simpleCollider.Get(); }
void GameBrick::SetSimpleCollider(Engine::Collider* collider) { _simpleCollider = collider; }

Engine::Rigidbody* GameBrick::MainRigidbody() {
    if (!mainRigidbody) mainRigidbody = gameObject().GetComponent<Engine::Rigidbody>();
    return mainRigidbody.Get();
}

Engine::MeshRenderer* GameBrick::MainRenderer() {
    if (!mainRenderer) mainRenderer = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    return mainRenderer.Get();
}

void GameBrick::SetMainRenderer(Engine::MeshRenderer* renderer) { mainRenderer = renderer; }

Model::ModelBricksGroup* GameBrick::ModelBricksGroup() const { return modelBricksGroup.Get(); }

void GameBrick::SetModelBricksGroup(Model::ModelBricksGroup* group) { modelBricksGroup = group; }

// ---- kind and place ----

std::string GameBrick::ColoredID() {
    // The id is the renderer object's name, material type, colour and print joined without
    // separators. Without a renderer the name part is empty.
    Engine::MeshRenderer* renderer = MainRenderer();
    std::string id = renderer ? renderer->gameObject().name() : std::string();
    id += ToString(brickMaterial.MaterialType);
    id += brickMaterial.ColorName;
    id += brickMaterial.PrintName;
    return id;
}

// Tests the parts of ColoredID directly, without building two strings. Two bricks that both lack a
// renderer match when their looks do.
bool GameBrick::SameColoredID(GameBrick& other) {
    // Equal parts give equal ids; different parts could only join into the same id by accident.
    const BrickMaterial& mine = brickMaterial;
    const BrickMaterial& theirs = other.brickMaterial;
    if (mine.MaterialType != theirs.MaterialType || mine.ColorName != theirs.ColorName ||
        mine.PrintName != theirs.PrintName)
        return false;
    Engine::MeshRenderer* renderer = MainRenderer();
    Engine::MeshRenderer* otherRenderer = other.MainRenderer();
    static const std::string none;
    const std::string& name = renderer ? renderer->gameObject().name() : none;
    const std::string& otherName = otherRenderer ? otherRenderer->gameObject().name() : none;
    return name == otherName;
}

Engine::Bounds GameBrick::WorldBounds() {
    Engine::MeshRenderer* renderer = MainRenderer();
    // Without a renderer the bounds shrink to a point at the brick's position, which Center() then
    // returns.
    if (!renderer) return Engine::Bounds(transform().position(), glm::vec3(0.0f));
    return renderer->bounds();
}

glm::vec3 GameBrick::Center() { return WorldBounds().center; }

// Installed and active go together here: clearing the flag also deactivates the object.
void GameBrick::SetInstalled(bool installed) {
    _installed = installed;
    gameObject().SetActive(installed);
}

// ---- looks ----

void GameBrick::ApplyMaterial() {
    Engine::MeshRenderer* renderer = MainRenderer();
    if (!renderer) return;
    brickMaterial.Apply(*renderer);
    auto& pool = BricksMaterialsPool::Instance();
    auto get = [&](const BrickMaterial& look) {
        return _marked ? pool.GetMarked(look.MaterialType, look.ColorName, look.PrintName)
                       : pool.Get(look.MaterialType, look.ColorName, look.PrintName);
    };
    if (!useAdditionalMaterial) {
        auto material = get(brickMaterial);
        // Pool materials are shared per combination, so comparing pointers is enough to see that
        // the look is already in place.
        if (renderer->sharedMaterial() != material) renderer->SetSharedMaterial(material);
        return;
    }
    std::vector<std::shared_ptr<Engine::Material>> slots = renderer->sharedMaterials();
    bool changed = false;
    // The slot list grows to fit the additional materials but doesn't shrink; slots beyond them
    // keep what they had.
    if (slots.size() < brickAdditionalMaterial.size()) {
        slots.resize(brickAdditionalMaterial.size());
        changed = true;
    }
    for (std::size_t i = 0; i < brickAdditionalMaterial.size(); ++i) {
        auto material = get(brickAdditionalMaterial[i]);
        if (slots[i] != material) {
            slots[i] = material;
            changed = true;
        }
    }
    if (changed) renderer->SetSharedMaterials(std::move(slots));
}

bool GameBrick::IsOutlineEnabled() {
    Engine::MeshRenderer* renderer = MainRenderer();
    Engine::Outline* outline = renderer ? brickMaterial.FindOutline(*renderer) : nullptr;
    return outline && outline->enabled();
}

void GameBrick::SetGhostMaterial(const glm::vec4& outlineColor) {
    Engine::MeshRenderer* renderer = MainRenderer();
    if (!renderer) return;
    Engine::Outline* outline = brickMaterial.FindOutline(*renderer);
    // An enabled outline stands for "already a ghost". Later calls then just update its colour;
    // rebuilding would grey and fade the ghost's own colours a second time.
    if (!outline || !outline->enabled()) {
        std::shared_ptr<Engine::Material> ghost = Engine::Material::Load(GhostMaterialPath);
        std::vector<std::shared_ptr<Engine::Material>> ghosts;
        const auto& slots = renderer->sharedMaterials();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& material = slots[i];
            // A slot with no material, or one without a colour, is treated as opaque white.
            glm::vec4 c =
                material && material->HasProperty(Engine::Material::ColorId()) ? material->color() : glm::vec4(1.0f);
            auto copy = ghost ? std::make_shared<Engine::Material>(*ghost) : std::make_shared<Engine::Material>();
            // The ghost material is expected to blend by itself; the default one standing in for
            // it has to be switched to transparent.
            if (!ghost) copy->SetTransparent(true);
            // Moves each channel 60% of the way to mid grey and cuts alpha to 60%: a channel of 1
            // becomes 0.7, 0 becomes 0.3, and an alpha of 1 becomes 0.6.
            copy->SetColor(
                {c.r + (0.5f - c.r) * 0.6f, c.g + (0.5f - c.g) * 0.6f, c.b + (0.5f - c.b) * 0.6f, c.a * 0.6f});
            copy->SetFloat(Engine::Material::AlphaScaleId(), c.a * 0.6f);
            const bool ownLook = useAdditionalMaterial && i < brickAdditionalMaterial.size();
            // The copies aren't in the pool's maps, so they are marked here, by the colour name of
            // the look that belongs to the slot.
            BricksMaterialsPool::Instance().MarkWithSymbol(
                copy, ownLook ? brickAdditionalMaterial[i].ColorName : brickMaterial.ColorName);
            ghosts.push_back(std::move(copy));
        }
        renderer->SetSharedMaterials(std::move(ghosts));
        brickMaterial.SetOutline(true, 5.0f, outlineColor);
        // Fetched again, because the pointer from before SetOutline may have been null.
        outline = brickMaterial.Outline();
    }
    if (outline) {
        glm::vec4 d = outline->color() - outlineColor;
        // Skips the write when the colours differ by less than about 0.00001 in length, so
        // repeated calls with one colour change nothing.
        if (glm::dot(d, d) >= 1e-10f) outline->SetColor(outlineColor);
    }
}

void GameBrick::SetOutline(bool enable, const glm::vec4& color) { brickMaterial.SetOutline(enable, color); }

void GameBrick::SetOutline(bool enable, float outlineWidth, const glm::vec4& color) {
    brickMaterial.SetOutline(enable, outlineWidth, color);
}

void GameBrick::SetBlackedMaterial() {
    Engine::MeshRenderer* renderer = MainRenderer();
    if (!renderer) return;
    brickMaterial.SetBlackedMaterial(*renderer);
    auto blacked = renderer->sharedMaterial();
    // Spreads the blacked material over every slot, so that no part of a brick with several
    // materials keeps its colour. At least one slot is filled even if the renderer had none.
    std::vector<std::shared_ptr<Engine::Material>> slots(std::max<std::size_t>(renderer->sharedMaterials().size(), 1),
                                                         blacked);
    renderer->SetSharedMaterials(std::move(slots));
}

// ---- physics ----

void GameBrick::EnablePhysics(bool enable, bool simpleCollider) {
    // A body under physics is not kinematic, so equal flags mean the wrong state. Each setter here
    // is called just when the value would change.
    if (Engine::Rigidbody* body = MainRigidbody(); body && body->isKinematic() == enable) body->SetIsKinematic(!enable);
    if (Engine::Collider* simple = _simpleCollider.Get(); simple && simple->enabled() != simpleCollider)
        simple->SetEnabled(simpleCollider);
    // Main colliders are the opposite of the simple one: `simpleCollider` true leaves the simple
    // one on and these off. This holds whether or not physics is enabled.
    for (Engine::Collider* c : MainColliders())
        if (c->enabled() == simpleCollider) c->SetEnabled(!simpleCollider);
}

// Acts on the main colliders alone. HandleTriggerExit passes false once the brick leaves an object
// with the spawn tag, which makes them solid again.
void GameBrick::EnableSpawnTriggering(bool enable) {
    for (Engine::Collider* c : MainColliders()) c->SetIsTrigger(enable);
}

void GameBrick::Spawn() {
    gameObject().SetActive(true);
    EnablePhysics(true, false);
}

void GameBrick::EnablePicking(bool enable) {
    if (_pickingCollider && _pickingCollider->enabled() != enable) _pickingCollider->SetEnabled(enable);
}

void GameBrick::AddContinuousForce(const glm::vec3& force) {
    if (Engine::Rigidbody* body = MainRigidbody()) body->AddForce(force, Engine::ForceMode::Force);
}

void GameBrick::StopMotion() {
    Engine::Rigidbody* body = MainRigidbody();
    // A kinematic body is left alone, so to stop a brick and freeze it, call this before physics
    // is disabled.
    if (!body || body->isKinematic()) return;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void GameBrick::OnTriggerExit(Engine::Collider& other) { HandleTriggerExit(other.gameObject()); }

void GameBrick::OnCollisionEnter(const Engine::Collision& collision) {
    // Passes the squared speed, which is what HandleCollision and its limits work with.
    HandleCollision(glm::dot(collision.relativeVelocity, collision.relativeVelocity));
}

void GameBrick::HandleTriggerExit(const Engine::GameObject& other) {
    if (other.CompareTag(TagSpawnCollider)) EnableSpawnTriggering(false);
}

void GameBrick::HandleCollision(float sqrRelativeSpeed) {
    // Despite its name, `speed` is squared. The value given to Play is therefore a ratio of
    // squares, capped at 1: a hit at half the top speed gives 0.25, provided it is above the
    // minimum.
    float speed = std::min(sqrRelativeSpeed, BrickCollisionMaxSqrVelocity);
    if (speed <= BrickCollisionMinSqrVelocity) return;
    if (_soundService) _soundService->Play(GameSound::BrickFallType1, true, speed / BrickCollisionMaxSqrVelocity, 1.0f);
}

// ---- install animation ----

void GameBrick::AnimateInstall(std::shared_ptr<AnimationToken> animationToken, float connectBrickDiretionMultiplier) {
    // A second call during the slide must do nothing, or it would record a halfway position as the
    // brick's place.
    if (_installAnimationRoutine.IsRunning()) return;
    Engine::Transform& t = transform();
    _connectPosition = t.localPosition();
    // Backs off against the connect direction by half the world scale in x, times the multiplier:
    // with both at 1 and a unit direction, by 0.5. The target has to be stored before this move.
    t.SetLocalPosition(t.localPosition() -
                       connectDirection * (t.lossyScale().x * 0.5f * connectBrickDiretionMultiplier));
    Engine::RoutineHandle handle = StartRoutine(InstallRoutine(std::move(animationToken)));
    // A routine that ended within its first step has nothing left to run.
    _installAnimationRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
}

Engine::Routine GameBrick::InstallRoutine(std::shared_ptr<AnimationToken> token) {
    Engine::Transform& t = transform();
    while (!Model::IsInPlace(t, _connectPosition)) {
        if (Model::SlideIntoPlaceStep(t, _connectPosition) && _soundService)
            _soundService->Play(GameSound::PasteBrick, true, 1.0f, 1.0f);
        co_await Engine::NextFrame();
    }
    // Sets the exact target, removing any remainder that IsInPlace tolerates.
    t.SetLocalPosition(_connectPosition);
    // Cleared before the callback, so that the callback can start another install animation
    // without being turned away as still running.
    _installAnimationRoutine = Engine::RoutineHandle();
    if (token && token->FinishCallback) token->FinishCallback();
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
