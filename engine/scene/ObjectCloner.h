#pragma once
// Instantiate's copies of live objects: the subtree with its components and their settings, built
// inactive, then the references inside it pointed at the copies and the copy moved into place.
#include <utility>
#include <vector>

namespace Kestrum::Engine {

class CloneMap;
class Component;
class DestroyQueue;
class GameObject;
class Transform;

class ObjectCloner {
public:
    explicit ObjectCloner(DestroyQueue& destroys) : _destroys(destroys) {}
    ObjectCloner(const ObjectCloner&) = delete;
    ObjectCloner& operator=(const ObjectCloner&) = delete;

    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);

private:
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                          std::vector<Component*>& copies);

    DestroyQueue& _destroys;
};

}  // namespace Kestrum::Engine
