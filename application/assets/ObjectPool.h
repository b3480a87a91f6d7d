#pragma once
// A pool of copies of one object template, handed out and taken back by activating and
// deactivating them. The pool only grows.
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Infrastructure::Assets {

template <class T>
class ObjectPool {
public:
    /// Makes `initSize` copies (under `parent`, or at the scene root without one), each inactive.
    ObjectPool(const Engine::Template& objectTemplate, int initSize, Engine::Transform* parent)
        : _template(&objectTemplate), _parent(parent) {
        for (int i = 0; i < initSize; ++i)
            if (T* created = Create()) created->gameObject().SetActive(false);
    }

    /// The first inactive copy, activated; a new active copy when all are in use (null only when
    /// the template has no T).
    T* Get() {
        for (auto& pooled : _pool) {
            if (!pooled) continue;
            if (!pooled->gameObject().activeInHierarchy()) {
                pooled->gameObject().SetActive(true);
                return pooled.Get();
            }
        }
        return Create();
    }

    /// Deactivates `object`; it stays in the pool.
    void Release(T* object) {
        if (object) object->gameObject().SetActive(false);
    }

    /// Calls `action` on every copy in creation order (only the active ones when asked).
    void ForEach(const std::function<void(T&)>& action, bool onlyForActive) {
        for (auto& pooled : _pool) {
            if (!pooled) continue;
            if (onlyForActive && !pooled->gameObject().activeInHierarchy()) continue;
            action(*pooled);
        }
    }

    /// Copies made so far.
    std::size_t Count() const { return _pool.size(); }

private:
    T* Create() {
        T* created = Engine::InstantiateAs<T>(*_template, _parent);
        if (!created) {
            Engine::Log::Error("[ObjectPool] Template {0} has no {1}", _template->name(), Engine::ShortTypeName<T>());
            return nullptr;
        }
        _pool.emplace_back(created);
        return created;
    }

    const Engine::Template* _template;
    std::vector<Engine::Ref<T>> _pool;
    Engine::Transform* _parent;
};

}  // namespace Kestrum::Infrastructure::Assets
