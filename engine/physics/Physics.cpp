/*
 * Forwards static physics calls to the current PhysicsWorld. Each call looks the world up afresh
 * through CurrentWorld, and without one it logs an error and falls back to a neutral result:
 * default gravity, no hit, nothing ignored, or no action.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrum::Engine {
namespace {

// Callers must still test the result, as the error is only logged and null is returned.
PhysicsWorld* CurrentWorld() {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) Log::Error("[Physics] No engine is running");
    return world;
}

}  // namespace

glm::vec3 Physics::gravity() {
    auto* world = CurrentWorld();
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (auto* world = CurrentWorld()) world->SetGravity(gravity);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool includeTriggers) {
    auto* world = CurrentWorld();
    // Without a world the right-hand side isn't evaluated, so `hit` keeps what the caller put in
    // it.
    return world && world->Raycast(ray, hit, maxDistance, layerMask, includeTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers) {
    RaycastHit hit;
    // The world's query needs somewhere to write its hit, so a local one is filled and thrown
    // away.
    return Raycast(ray, hit, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers) {
    auto* world = CurrentWorld();
    return world ? world->RaycastAll(ray, maxDistance, layerMask, includeTriggers) : std::vector<RaycastHit>{};
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                         bool includeTriggers) {
    // Clearing comes before the world lookup, so a reused vector never shows hits from an earlier
    // cast when no world exists.
    hits.clear();
    if (auto* world = CurrentWorld()) world->RaycastAll(ray, maxDistance, layerMask, includeTriggers, hits);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* world = CurrentWorld()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* world = CurrentWorld();
    return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (auto* world = CurrentWorld()) world->SyncTransforms();
}

}  // namespace Kestrum::Engine
