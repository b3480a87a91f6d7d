#pragma once
// A handle to a transform that reads as null once its object is destroyed (a Transform is owned by
// its object and carries no life token of its own).
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Toolkit {

inline Engine::Ref<Engine::Transform> TransformRef(Engine::Transform& transform) {
    return Engine::Ref<Engine::Transform>(&transform, transform.gameObject().Life());
}

inline Engine::Ref<Engine::Transform> TransformRef(Engine::Transform* transform) {
    return transform ? TransformRef(*transform) : Engine::Ref<Engine::Transform>();
}

}  // namespace Kestrum::Toolkit
