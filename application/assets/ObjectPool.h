#pragma once
// A pool of copies of a template object, found by one of their components. Copies are never
// destroyed: a released copy is deactivated and handed out again.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Assets {

template <class T>
class ObjectPool {
public:
    /// Makes `initSize` inactive copies of `templateObject` (inside `parent` when given).
    ObjectPool(const Engine::GameObject& templateObject, int initSize, Engine::Transform* parent = nullptr)
        : _template(&templateObject), _parent(parent) {
        for (int i = 0; i < initSize; ++i)
            if (T* copy = MakeCopy()) copy->gameObject().SetActive(false);
    }

    /// A copy that is inactive, now active; a new active copy when all are in use.
    T* Get() {
        for (auto& item : _pool) {
            if (item && !item->gameObject().activeInHierarchy()) {
                item->gameObject().SetActive(true);
                return item.Get();
            }
        }
        return MakeCopy();
    }
    void Release(T* obj) {
        if (obj) obj->gameObject().SetActive(false);
    }
    /// Every copy in creation order (only the active ones with `onlyForActive`).
    void ForEach(const std::function<void(T&)>& action, bool onlyForActive) {
        for (auto& item : _pool)
            if (item && (!onlyForActive || item->gameObject().activeInHierarchy())) action(*item);
    }
    std::size_t Count() const { return _pool.size(); }

private:
    T* MakeCopy() {
        if (!_template) return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(*_template, _parent);
        T* component = copy ? copy->GetComponent<T>() : nullptr;
        if (component) _pool.emplace_back(component);
        return component;
    }

    const Engine::GameObject* _template;
    std::vector<Engine::Ref<T>> _pool;
    Engine::Transform* _parent;
};

}  // namespace Kestrum::Infrastructure::Assets
