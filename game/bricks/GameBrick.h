#pragma once
// One brick. The same component serves as a model brick at its place inside a model instance, as
// a loose brick in the box that the player picks and drags, and as the source of a brick's
// instruction picture.
//
// A brick object carries this component, its Rigidbody and its physical colliders (a compound of
// boxes: every collider on the main collider's object other than the simple one); a child object
// named after the brick's shape ("Brick2x4") holds its MeshRenderer and Outline; a child on the
// "PickableBrick" layer holds the picking collider.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "application/links/Links.h"
#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/bricks/AnimationToken.h"
#include "game/bricks/BrickMaterial.h"

namespace Kestrum::Engine {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Model {
class ModelBricksGroup;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

/// What a copy of a brick keeps: its parts, materials, place in the model and state.
class GameBrickSettings {
protected:
    bool _ignoredByModel = false;
    Engine::Ref<Engine::Collider> mainCollider;
    Engine::Ref<Engine::Collider> _pickingCollider;
    Engine::Ref<Engine::Collider> _simpleCollider;
    Engine::Ref<Engine::Rigidbody> mainRigidbody;
    Engine::Ref<Engine::MeshRenderer> mainRenderer;
    BrickMaterial brickMaterial;
    bool useAdditionalMaterial = false;
    std::vector<BrickMaterial> brickAdditionalMaterial;
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    Engine::Ref<Model::ModelBricksGroup> modelBricksGroup;
    int modelID = 0;
    glm::vec3 _instructionRotation{0.0f};
    glm::vec3 _connectPosition{0.0f};
    bool _installed = false;
    bool _marked = false;
};

class GameBrick final : public Engine::Component, private GameBrickSettings {
public:
    static constexpr const char* TagSpawnCollider = "Respawn";
    static constexpr float BrickCollisionMinSqrVelocity = 0.0f;
    static constexpr float BrickCollisionMaxSqrVelocity = 30.0f;
    static constexpr const char* GhostMaterialPath = "Materials/Bricks/BrickGhostMaterial";

    GameBrick() = default;
    /// A copy keeps the settings; it looks its outline up on its own renderer, and a running
    /// animation stays with the original.
    GameBrick(const GameBrick& other);

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Settings.
    bool IgnoredByModel() const { return _ignoredByModel; }
    void SetIgnoredByModel(bool ignored) { _ignoredByModel = ignored; }
    /// The physical collider; the first collider among the object and its children when not set.
    Engine::Collider* MainCollider();
    void SetMainCollider(Engine::Collider* collider);
    /// Every collider that makes the brick's physical shape.
    std::vector<Engine::Collider*> MainColliders();
    Engine::Collider* PickingCollider() const;
    void SetPickingCollider(Engine::Collider* collider);
    Engine::Collider* SimpleCollider() const;
    void SetSimpleCollider(Engine::Collider* collider);
    /// Found on the object on first use when not set.
    Engine::Rigidbody* MainRigidbody();
    /// Found among the children on first use when not set.
    Engine::MeshRenderer* MainRenderer();
    void SetMainRenderer(Engine::MeshRenderer* renderer);
    BrickMaterial& GetBrickMaterial() { return brickMaterial; }
    const BrickMaterial& GetBrickMaterial() const { return brickMaterial; }
    bool UseAdditionalMaterial() const { return useAdditionalMaterial; }
    void SetUseAdditionalMaterial(bool use) { useAdditionalMaterial = use; }
    std::vector<BrickMaterial>& BrickAdditionalMaterial() { return brickAdditionalMaterial; }
    const glm::vec3& ConnectDirection() const { return connectDirection; }
    void SetConnectDirection(const glm::vec3& direction) { connectDirection = direction; }
    Model::ModelBricksGroup* ModelBricksGroup() const;
    void SetModelBricksGroup(Model::ModelBricksGroup* group);
    int ModelID() const { return modelID; }
    void SetModelID(int id) { modelID = id; }
    const glm::vec3& InstructionRotation() const { return _instructionRotation; }
    void SetInstructionRotation(const glm::vec3& euler) { _instructionRotation = euler; }

    /// Renderer object name, material type name, colour name and print name, joined: bricks with
    /// equal ids are the same kind.
    std::string ColoredID();
    /// Whether the other brick has the same id, without joining the strings (for checks made every frame).
    bool SameColoredID(GameBrick& other);
    const std::string& ColorName() const { return brickMaterial.ColorName; }
    /// Centre of the main renderer's world bounds.
    glm::vec3 Center();
    Engine::Bounds WorldBounds();

    bool Installed() const { return _installed; }
    /// Also shows (true) or hides (false) the brick's object.
    void SetInstalled(bool installed);
    /// Only records whether the brick is installed; the caller shows or hides it later (a replay
    /// does that once per brick, at its end).
    void MarkInstalled(bool installed) { _installed = installed; }

    /// Gives the renderer the brick's shared materials (also turns a ghost back into a brick): the
    /// marked ones when the brick is marked.
    void ApplyMaterial();
    /// Marked bricks (loose ones and instruction pictures) show the colour symbols while they are
    /// on; bricks in the model never do. Takes effect at the next ApplyMaterial.
    void SetMarked(bool marked) { _marked = marked; }
    bool Marked() const { return _marked; }
    /// False: kinematic, true: simulated; `simpleCollider` swaps the main colliders for the simple one.
    void EnablePhysics(bool enable, bool simpleCollider);
    void EnableSpawnTriggering(bool enable);
    /// Active, with physics on.
    void Spawn();
    void EnablePicking(bool enable);
    /// Pushes the body for the next physics step (shaking the box).
    void AddContinuousForce(const glm::vec3& force);
    /// Stops a simulated body's motion (a brick dropped again).
    void StopMotion();

    /// Starts the press-into-place animation unless one runs already.
    void AnimateInstall(std::shared_ptr<AnimationToken> animationToken, float connectBrickDiretionMultiplier);
    bool IsInstallAnimating() const { return _installAnimationRoutine.IsRunning(); }
    bool IsOutlineEnabled();

    /// See-through copies of the brick's materials, marked with its colour symbols, and the outline.
    void SetGhostMaterial(const glm::vec4& outlineColor);
    void SetOutline(bool enable, const glm::vec4& color);
    void SetOutline(bool enable, float outlineWidth, const glm::vec4& color);
    void SetBlackedMaterial();

    /// The brick stopped touching `other`: leaving the box's spawn volume makes it solid.
    void HandleTriggerExit(const Engine::GameObject& other);
    /// The brick hit something with this squared relative speed: plays the fall sound.
    void HandleCollision(float sqrRelativeSpeed);

private:
    Engine::Routine InstallRoutine(std::shared_ptr<AnimationToken> token);

    Infrastructure::Links::ISoundLink* _soundService = nullptr;
    Engine::RoutineHandle _installAnimationRoutine;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
