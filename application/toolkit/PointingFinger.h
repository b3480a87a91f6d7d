#pragma once
// The tutorial's pointing hand, in UI units, with its fingertip at the new object's origin: the
// game scene's finger over the bricks and the lobby's finger over the action button.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit {

Engine::GameObject* PointingFinger(Engine::Transform& parent);

}  // namespace Kestrum::Toolkit
