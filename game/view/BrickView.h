#pragma once
// What a brick is on screen and in the physics world. GameBrick keeps its look and physical
// switches as plain state (so the building logic runs and is tested without rendering or
// physics); this component mirrors that state onto the engine: a mesh and materials on the
// renderer object, the outline, and for loose bricks a rigid body, the main collider and the
// picking collider.
//   - model bricks: a static collider on "Default" while the spot is still to be built, so the
//     model camera's ray can find ghost spots;
//   - loose bricks: a simulated body with the main collider (on the renderer object, so that the
//     "DraggingBrick" layer takes it out of model ray casts too) and a trigger on "PickableBrick"
//     a finger-width larger than the brick.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class BoxCollider;
class Engine;
class Material;
class Mesh;
class MeshRenderer;
class Outline;
class Rigidbody;
class Template;
struct Collision;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Bricks {
class BrickMesh;
class BrickRenderMaterial;
class GameBrick;
}  // namespace Kestrum::ApplicationState::GameState::Bricks

namespace Kestrum::ApplicationState::GameState::View {

class BrickView final : public Engine::Component {
public:
    enum class Role { Model, Loose };

    /// Picking colliders reach this far beyond the brick on every side, for fingers.
    static constexpr float PickingMargin = 0.12f;

    BrickView() = default;
    BrickView(const BrickView& other);
    void OnCloned(const Engine::CloneMap& map) override;

    /// The view of `brick`, added with its renderer, outline and model collider when missing.
    static BrickView& Ensure(Bricks::GameBrick& brick);
    /// Dresses every brick of a model template once, so that every copy is drawn from the start.
    static void DressTemplate(const Engine::Template& modelTemplate);
    /// Dresses every brick under `root` (inactive ones included).
    static void DressTree(Engine::GameObject& root);
    /// Makes `brick` a loose brick of the box: a body, its main and picking colliders.
    static void MakeLoose(Bricks::GameBrick& brick);
    /// Mirrors the brick's state now (the views also do it every frame).
    static void Sync(Bricks::GameBrick& brick);
    /// The brick's body; null for model bricks.
    static Engine::Rigidbody* BodyOf(Bricks::GameBrick& brick);

    /// Keeps the picking layer out of contacts and trigger callbacks (ray casts still see it).
    static void ConfigureLayers();

    Role role() const { return _role; }
    Engine::Rigidbody* body() const;
    Engine::BoxCollider* mainCollider() const;
    Engine::BoxCollider* pickingCollider() const;

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    /// The engine material for a brick look (shared by every brick with the same look).
    static std::shared_ptr<Engine::Material> MaterialFor(const Bricks::BrickRenderMaterial& look);
    /// The mesh for a brick shape (shared by every brick of the shape).
    static std::shared_ptr<Engine::Mesh> MeshFor(const Bricks::BrickMesh& shape);

private:
    void Build(Bricks::GameBrick& brick);
    void SyncNow();

    Role _role = Role::Model;
    Engine::Ref<Bricks::GameBrick> _brick;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<Engine::BoxCollider> _mainCollider;
    Engine::Ref<Engine::BoxCollider> _pickingCollider;
    Engine::Ref<Engine::Rigidbody> _body;
    int _syncedMaterialChanges = -1;
    const void* _syncedFirstMaterial = nullptr;
};

}  // namespace Kestrum::ApplicationState::GameState::View
