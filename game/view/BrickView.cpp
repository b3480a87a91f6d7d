/*
 * Gives bricks their drawn and physical form and keeps it in step with their plain state. Ensure
 * adds a view once, and Build sets up mesh, renderer, outline and main collider on the object of
 * the brick's main renderer; MakeLoose later adds a rigid body and a picking trigger. State flows
 * outward through SyncNow, which runs after building, on waking and on every LateUpdate, and
 * mostly compares before it writes. Physics callbacks flow the other way, into the brick's own
 * handlers. Materials, and the meshes of unknown shapes, come from static caches shared by all
 * views.
 */
#include "game/view/BrickView.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/bricks/BrickMesh.h"
#include "game/bricks/BrickOutline.h"
#include "game/bricks/BrickRenderMaterial.h"
#include "game/bricks/BrickShapeLibrary.h"
#include "game/bricks/GameBrick.h"

namespace Kestrum::ApplicationState::GameState::View {

using Bricks::BrickMesh;
using Bricks::BrickRenderMaterial;
using Bricks::GameBrick;

namespace {

/// Surface settings of each material type, by the base material's name.
struct Surface {
    // These defaults are what a name gets when it matches none of the types in SurfaceOf.
    float smoothness = 0.72f;
    float metallic = 0.0f;
};

// The first match wins and the search is case-sensitive, so the order of the tests matters: a name
// holding both "Metal" and "Trans" gets 0.55 and 0.8 from the metal line.
Surface SurfaceOf(const std::string& name) {
    auto has = [&](const char* type) { return name.find(type) != std::string::npos; };
    if (has("Chrome")) return {0.93f, 1.0f};
    if (has("Metal")) return {0.55f, 0.8f};
    if (has("Pearl")) return {0.82f, 0.35f};
    if (has("Rubber")) return {0.12f, 0.0f};
    if (has("Trans")) return {0.9f, 0.0f};
    if (has("Blacked")) return {0.2f, 0.0f};
    return {};
}

// Tested apart from SurfaceOf, so a ghost keeps the smoothness and metallic of its type; only its
// colour and alpha are treated differently in MaterialFor.
bool IsGhost(const BrickRenderMaterial& look) { return look.Name.find("Ghost") != std::string::npos; }

/// Bodies are built from plates (0.32 high): a brick is three plates, plates and tiles one.
int PlatesOf(const Bricks::BrickShapeInfo& shape) {
    // Rounding, not truncating, keeps a float quotient just under 3 (0.96 / 0.32) from becoming 2
    // plates. The lower limit of 1 keeps very flat shapes drawable.
    return std::max(1, static_cast<int>(std::lround(shape.height / Bricks::BrickShapeLibrary::PlateHeight)));
}

/// The body of the brick without its studs: loose bricks lie flat on each other.
Engine::BoxCollider* AddBodyCollider(Engine::GameObject& object, const BrickMesh& shape) {
    glm::vec3 size = shape.LocalBounds.size();
    glm::vec3 center = shape.LocalBounds.center;
    if (const auto* info = Bricks::BrickShapeLibrary::Find(shape.ShapeName); info && info->hasStuds) {
        // With studs, the library's body height replaces the height of the bounds. Centring at
        // half of it makes the box run from y = 0 up to the body's top: a height of 0.96 gives a
        // centre of 0.48.
        size.y = info->height;
        center.y = info->height * 0.5f;
    }
    // No side may be thinner than 0.05, so a flat or empty bounds still gives a box with volume.
    size = glm::max(size, glm::vec3(0.05f));
    return object.AddComponent<Engine::BoxCollider>(center, size);
}

}  // namespace

// The references copied here still point at the original's components until OnCloned redirects
// them. The sync marks are copied too, so a copy assigns materials again only once its brick
// differs from them. A new field must be added to this list, or copies start with its default.
BrickView::BrickView(const BrickView& other)
    : Component(other),
      _role(other._role),
      _brick(other._brick),
      _renderer(other._renderer),
      _mainCollider(other._mainCollider),
      _pickingCollider(other._pickingCollider),
      _body(other._body),
      _syncedMaterialChanges(other._syncedMaterialChanges),
      _syncedFirstMaterial(other._syncedFirstMaterial) {}

// Every component reference needs its line here: one left out would make the copy drive the
// original's component. The role and the sync marks are plain values and need no mapping.
void BrickView::OnCloned(const Engine::CloneMap& map) {
    _brick = map.Map(_brick);
    _renderer = map.Map(_renderer);
    _mainCollider = map.Map(_mainCollider);
    _pickingCollider = map.Map(_pickingCollider);
    _body = map.Map(_body);
}

Engine::Rigidbody* BrickView::body() const { return _body.Get(); }
Engine::BoxCollider* BrickView::mainCollider() const { return _mainCollider.Get(); }
Engine::BoxCollider* BrickView::pickingCollider() const { return _pickingCollider.Get(); }

// The loop also meets the picking layer's own index, so picking triggers ignore each other as
// well.
void BrickView::ConfigureLayers() {
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) Engine::Physics::IgnoreLayerCollision(Engine::Layers::PickableBrick, layer, true);
}

// A shape in the library is built from its stud counts and height; any other is approximated from
// its bounds and cached by exact size.
std::shared_ptr<Engine::Mesh> BrickView::MeshFor(const BrickMesh& shape) {
    if (const auto* info = Bricks::BrickShapeLibrary::Find(shape.ShapeName))
        return Engine::Primitives::Brick(info->studs.x, info->studs.y, PlatesOf(*info));
    // An unknown shape still shows as a block of its size, never as nothing.
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Engine::Mesh>> blocks;
    glm::vec3 size = glm::max(shape.LocalBounds.size(), glm::vec3(0.1f));
    // The lookup inserts a null entry for a new size, and the reference lets the mesh built below
    // land in the cache.
    auto& mesh = blocks[{size.x, size.y, size.z}];
    if (!mesh) {
        // Studs are counted along x and z, plates along y, each at least one, so even the smallest
        // block has a cell in every direction.
        int columns = std::max(1, static_cast<int>(std::lround(size.x / Engine::Primitives::StudPitch)));
        int rows = std::max(1, static_cast<int>(std::lround(size.z / Engine::Primitives::StudPitch)));
        int plates = std::max(1, static_cast<int>(std::lround(size.y / Engine::Primitives::PlateHeight)));
        mesh = Engine::Primitives::Brick(columns, rows, plates);
    }
    return mesh;
}

// The returned material belongs to every brick with this look: changing it on one brick changes
// them all.
std::shared_ptr<Engine::Material> BrickView::MaterialFor(const BrickRenderMaterial& look) {
    // Bricks with the same look share one material, so the renderer draws them in one batch.
    static std::map<std::string, std::shared_ptr<Engine::Material>> materials;
    // A look without these properties falls back to white and full alpha, which makes it opaque.
    glm::vec4 color = look.HasProperty("_Color") ? look.GetColor("_Color") : glm::vec4(1.0f);
    float alphaScale = look.HasProperty("_AlphaScale") ? look.GetFloat("_AlphaScale") : 1.0f;
    // The key holds every input read below. A further property used for the material must join it,
    // or two looks that differ only there would share whichever material was made first.
    std::string key = Engine::Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}", look.Name, color.r, color.g, color.b, color.a, alphaScale, look.MainTexture);
    auto& material = materials[key];
    if (material) return material;
    material = std::make_shared<Engine::Material>();
    material->SetName(look.Name);
    Surface surface = SurfaceOf(look.Name);
    material->SetFloat("_Smoothness", surface.smoothness);
    material->SetFloat("_Metallic", surface.metallic);
    if (IsGhost(look)) {
        // A ghost shows the colour it will have, light and see-through.
        material->SetColor({color.r, color.g, color.b, 1.0f});
        // Keeps a ghost between faint and half solid: a scale of 1 gives 0.75, cut to 0.6; 0.5
        // gives 0.375; 0.2 gives 0.15, raised to 0.25.
        material->SetFloat("_AlphaScale", std::clamp(alphaScale * 0.75f, 0.25f, 0.6f));
        material->SetTransparent(true);
    } else {
        material->SetColor(color);
        material->SetFloat("_AlphaScale", alphaScale);
        // The small tolerance lets an alpha that rounding left at 0.9995 still count as opaque.
        material->SetTransparent(color.a < 0.999f || alphaScale < 0.999f);
    }
    // When Load answers null the material simply stays without a print.
    if (!look.MainTexture.empty())
        if (auto print = Engine::Texture2D::Load(look.MainTexture)) material->SetMainTexture(print);
    return material;
}

// Build runs only for a view added here; one that is already there, such as a clone's, is returned
// as it stands. Repeated calls are therefore cheap.
BrickView& BrickView::Ensure(GameBrick& brick) {
    if (auto* view = brick.GetComponent<BrickView>()) return *view;
    auto* view = brick.gameObject().AddComponent<BrickView>();
    view->Build(brick);
    return *view;
}

void BrickView::DressTree(Engine::GameObject& root) {
    for (GameBrick* brick : root.GetComponentsInChildren<GameBrick>(true)) Ensure(*brick);
}

// Works on the template's own tree: copies bring the components along and OnCloned redirects them,
// so a copy needs no Build.
void BrickView::DressTemplate(const Engine::Template& modelTemplate) { DressTree(modelTemplate.Root()); }

// Each part is looked up before it is added, so components already on the object are kept. A brick
// without a main renderer gets only its reference set.
void BrickView::Build(GameBrick& brick) {
    _brick = &brick;
    BrickMesh* shape = brick.MainRenderer();
    if (!shape) return;
    Engine::GameObject& body = shape->gameObject();
    if (!body.GetComponent<Engine::MeshFilter>()) body.AddComponent<Engine::MeshFilter>(MeshFor(*shape));
    _renderer = body.GetComponent<Engine::MeshRenderer>();
    if (!_renderer) _renderer = body.AddComponent<Engine::MeshRenderer>();
    // Starts disabled; SyncNow asks for an outline only while the brick's BrickOutline is enabled.
    if (!body.GetComponent<Engine::Outline>()) body.AddComponent<Engine::Outline>()->SetEnabled(false);
    _mainCollider = body.GetComponent<Engine::BoxCollider>();
    if (!_mainCollider) _mainCollider = AddBodyCollider(body, *shape);
    // Assigns the materials at once, without waiting for the first LateUpdate.
    SyncNow();
}

// The role works as a latch: a second call returns early, and nothing in this class turns a loose
// brick back into a model one.
void BrickView::MakeLoose(GameBrick& brick) {
    BrickView& view = Ensure(brick);
    if (view._role == Role::Loose) return;
    view._role = Role::Loose;
    Engine::GameObject& object = brick.gameObject();
    // The body goes on the brick's own object, above the colliders. One found there keeps its
    // settings; the values below are only for a new one.
    view._body = object.GetComponent<Engine::Rigidbody>();
    if (!view._body) {
        auto* body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(0.5f);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.3f);
        body->SetMaxAngularVelocity(20.0f);
        // Continuous detection keeps a fast, small brick from passing through a thin collider
        // between two physics steps.
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        view._body = body;
    }
    if (BrickMesh* shape = brick.MainRenderer(); shape && !view._pickingCollider) {
        // A layer belongs to a whole object, so the picking collider needs a child of its own; the
        // main collider's layer stays untouched. As a child of the shape it follows the brick.
        Engine::GameObject* picking = Engine::GameObject::Create("Picking", &shape->transform());
        picking->SetLayer(Engine::Layers::PickableBrick);
        // The margin counts twice per axis, once for each side: 2 * 0.12 = 0.24, so a side of 0.8
        // becomes 1.04.
        glm::vec3 size = glm::max(shape->LocalBounds.size(), glm::vec3(0.05f)) + glm::vec3(2.0f * PickingMargin);
        auto* collider = picking->AddComponent<Engine::BoxCollider>(shape->LocalBounds.center, size);
        collider->SetIsTrigger(true);
        view._pickingCollider = collider;
    }
    // The collider rules depend on the role, so this must come after the role and the references
    // are set.
    view.SyncNow();
}

// A brick without a view is left alone; none is added here.
void BrickView::Sync(GameBrick& brick) {
    if (auto* view = brick.GetComponent<BrickView>()) view->SyncNow();
}

Engine::Rigidbody* BrickView::BodyOf(GameBrick& brick) {
    auto* view = brick.GetComponent<BrickView>();
    return view ? view->body() : nullptr;
}

void BrickView::Awake() {
    // Awake may meet a view that Build has not filled. The brick is then found on the same object,
    // and SyncNow skips each part whose reference is null.
    if (!_brick) _brick = GetComponent<GameBrick>();
    SyncNow();
}

void BrickView::LateUpdate() { SyncNow(); }

void BrickView::SyncNow() {
    GameBrick* brick = _brick.Get();
    if (!brick) return;
    BrickMesh* shape = brick->MainRenderer();
    Engine::MeshRenderer* renderer = _renderer.Get();
    if (shape && renderer) {
        const auto& slots = shape->SharedMaterials();
        // The address serves only to tell one material from another and is never dereferenced.
        const void* first = slots.empty() ? nullptr : slots.front().get();
        // Both marks are needed: the counter catches changes the shape reports, the address a
        // replaced first material. The counter's mark starts at -1, so a count from zero up always
        // triggers the first assignment.
        if (shape->MaterialChanges() != _syncedMaterialChanges || first != _syncedFirstMaterial) {
            std::vector<std::shared_ptr<Engine::Material>> materials;
            materials.reserve(std::max<std::size_t>(slots.size(), 1));
            // A null slot stays null in its place, so the later materials keep their indexes.
            for (const auto& look : slots) materials.push_back(look ? MaterialFor(*look) : nullptr);
            if (materials.empty()) materials.push_back(MaterialFor(BrickRenderMaterial("Materials/Bricks/BrickSolidMaterial")));
            // The mesh has the body and the studs in one range: one material covers both.
            renderer->SetSharedMaterials(std::move(materials));
            _syncedMaterialChanges = shape->MaterialChanges();
            _syncedFirstMaterial = first;
        }
        // Without a BrickOutline the engine's outline is left as it is.
        if (auto* outline = shape->gameObject().GetComponent<Bricks::BrickOutline>()) {
            if (outline->IsEnabled())
                renderer->SetOutline(true, outline->OutlineColor, outline->OutlineWidth);
            else if (Engine::Outline* o = renderer->outline(); o && o->enabled())
                o->SetEnabled(false);
        }
    }
    const Bricks::BrickPhysicsState& physics = brick->PhysicsState();
    if (Engine::BoxCollider* main = _mainCollider.Get()) {
        // A model spot is hit by the model camera's rays only while it is still to be built.
        bool enabled = _role == Role::Loose ? physics.mainColliderEnabled : !brick->Installed();
        if (main->enabled() != enabled) main->SetEnabled(enabled);
        // Only a loose brick can be a trigger; a model spot's collider stays solid whatever the
        // state says.
        bool trigger = _role == Role::Loose && physics.isTrigger;
        if (main->isTrigger() != trigger) main->SetIsTrigger(trigger);
    }
    if (Engine::BoxCollider* picking = _pickingCollider.Get())
        if (picking->enabled() != physics.pickingEnabled) picking->SetEnabled(physics.pickingEnabled);
    // Kinematic is the opposite of simulated, so equal values mean they disagree: a kinematic body
    // with simulated true is switched to non-kinematic.
    if (Engine::Rigidbody* body = _body.Get())
        if (body->isKinematic() == physics.simulated) body->SetIsKinematic(!physics.simulated);
}

// Passes on the object that was left, not its collider, and does so in either role.
void BrickView::OnTriggerExit(Engine::Collider& other) {
    if (GameBrick* brick = _brick.Get()) brick->HandleTriggerExit(other.gameObject());
}

void BrickView::OnCollisionEnter(const Engine::Collision& collision) {
    GameBrick* brick = _brick.Get();
    if (!brick || _role != Role::Loose) return;
    // A vector's dot product with itself is its squared length, which saves a root: a velocity of
    // (3, 4, 0) arrives as 25, not 5. Any limit it is compared with must be squared too.
    brick->HandleCollision(glm::dot(collision.relativeVelocity, collision.relativeVelocity));
}

}  // namespace Kestrum::ApplicationState::GameState::View
