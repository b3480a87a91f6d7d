#pragma once
// Finds and calls pointer event handlers on objects (see EventHandlers.h).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEventData.h"

namespace Kestrum::Engine {

class ExecuteEvents {
public:
    /// The enabled components of `object` that implement Handler.
    template <class Handler>
    static std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
        std::vector<Ref<Component>> out;
        if (!object.activeInHierarchy()) return out;
        for (auto& c : object.components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
        return out;
    }
    /// Calls Handler on `target`'s handlers; true when there was at least one.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
        if (!target) return false;
        auto handlers = HandlersOn<Handler>(*target);
        for (auto& ref : handlers)  // a handler may destroy another: each is checked before its call
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) (dynamic_cast<Handler*>(c)->*method)(data);
        return !handlers.empty();
    }
    /// `root` or its nearest ancestor with a Handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (!HandlersOn<Handler>(*o).empty()) return o;
        return nullptr;
    }
    /// Calls Handler on the first object up from `root` that has one; answers that object.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (Handler::*method)(PointerEventData&)) {
        GameObject* target = GetEventHandler<Handler>(root);
        if (target) Execute<Handler>(target, data, method);
        return target;
    }
};

}  // namespace Kestrum::Engine
