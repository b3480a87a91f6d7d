#pragma once
// One brick. The same component serves as a model brick at its place inside a model instance, as
// a loose brick in the box that the player picks and drags, and as the source of a brick's
// instruction picture.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "application/links/Links.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/bricks/AnimationToken.h"
#include "game/bricks/BrickBounds.h"
#include "game/bricks/BrickMaterial.h"
#include "game/bricks/BrickMesh.h"

namespace Kestrum::ApplicationState::GameState::Model {
class ModelBricksGroup;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

/// The brick's physical switches: whether its body is simulated, which collider is on, whether
/// the main collider is a trigger and whether picking ray casts can hit it.
struct BrickPhysicsState {
    bool simulated = true;
    bool mainColliderEnabled = true;
    bool hasSimpleCollider = false;
    bool simpleColliderEnabled = false;
    bool isTrigger = false;
    bool pickingEnabled = true;
    /// Continuous force added since the last physics step.
    glm::vec3 pendingForce{0.0f};
};

class GameBrick final : public Engine::Component {
public:
    static constexpr const char* TagSpawnCollider = "Respawn";
    static constexpr float BrickCollisionMinSqrVelocity = 0.0f;
    static constexpr float BrickCollisionMaxSqrVelocity = 30.0f;

    GameBrick() = default;
    GameBrick(const GameBrick& other);

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Settings.
    bool IgnoredByModel() const { return _ignoredByModel; }
    void SetIgnoredByModel(bool ignored) { _ignoredByModel = ignored; }
    /// The drawn body; found among the children on first use when not set.
    BrickMesh* MainRenderer();
    void SetMainRenderer(BrickMesh* renderer) { mainRenderer = renderer; }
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

    /// Shape name, material type name, colour name and print name, joined: bricks with equal ids
    /// are the same kind.
    std::string ColoredID();
    const std::string& ColorName() const { return brickMaterial.ColorName; }
    /// Centre of the main renderer's world bounds.
    glm::vec3 Center();
    Bounds WorldBounds();

    bool Installed() const { return _installed; }
    /// Also shows (true) or hides (false) the brick's object.
    void SetInstalled(bool installed);

    /// Gives the renderer the brick's shared look (also turns a ghost back into a brick).
    void ApplyMaterial();
    /// False: kinematic, true: simulated; `simpleCollider` swaps the main collider for the simple one.
    void EnablePhysics(bool enable, bool simpleCollider);
    void EnableSpawnTriggering(bool enable);
    /// Active, with physics on.
    void Spawn();
    void EnablePicking(bool enable);
    const BrickPhysicsState& PhysicsState() const { return _physics; }
    /// Pushes the body for the current physics step (shaking the box).
    void AddContinuousForce(const glm::vec3& force) { _physics.pendingForce += force; }
    /// Stops the body's motion (a re-dropped brick).
    void StopMotion() { _physics.pendingForce = glm::vec3(0.0f); }
    void SetHasSimpleCollider(bool has) { _physics.hasSimpleCollider = has; }

    /// Starts the press-into-place animation unless one runs already.
    void AnimateInstall(std::shared_ptr<AnimationToken> animationToken, float connectBrickDiretionMultiplier);
    bool IsInstallAnimating() const { return _installAnimationRoutine.IsRunning(); }
    /// The outline on the renderer's object is on.
    bool IsOutlineEnabled();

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

    bool _ignoredByModel = false;
    Engine::Ref<BrickMesh> mainRenderer;
    BrickMaterial brickMaterial;
    bool useAdditionalMaterial = false;
    std::vector<BrickMaterial> brickAdditionalMaterial;
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    Engine::Ref<Model::ModelBricksGroup> modelBricksGroup;
    int modelID = 0;
    glm::vec3 _instructionRotation{0.0f};
    Infrastructure::Links::ISoundLink* _soundService = nullptr;
    glm::vec3 _connectPosition{0.0f};
    Engine::RoutineHandle _installAnimationRoutine;
    bool _installed = false;
    BrickPhysicsState _physics;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
