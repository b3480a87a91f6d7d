#pragma once
// The scene-facing physics calls: gravity, the layer collision matrix and ray casts. They act on
// the running engine's PhysicsWorld.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace Kestrum::Engine {

class Physics {
public:
    static constexpr int AllLayers = ~0;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// (0, -9.81, 0) until changed; a scene that changes it restores it when it ends.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);

    /// Nearest hit along the ray within `maxDistance` on the layers of `layerMask`. Trigger
    /// colliders are hit unless `includeTriggers` is false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool includeTriggers = true);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        bool includeTriggers = true);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers, bool includeTriggers = true);
    /// The same hits written into `hits` (cleared first): a caller that casts every frame keeps
    /// the vector and allocates nothing once it is large enough.
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, bool includeTriggers = true);

    /// Layers whose colliders pass through each other (and raise no trigger or collision callbacks).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Hands Transform changes made since the last step to the bodies now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace Kestrum::Engine
