#pragma once
// Walks the references a component keeps to other scene objects (objects, components,
// transforms), so that an engine tool can read or rewrite them without knowing the component:
// Instantiate points the references inside a copied tree at the copies. A component names its
// reference fields once, in its VisitReferences:
//     void VisitReferences(Engine::ReferenceVisitor& references) override {
//         BaseWindow::VisitReferences(references);
//         references(okButton, closeButton, stars);
//     }
// Fields may be raw pointers, Refs, or vectors of either.
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;

    /// Handed each non-null reference; the visitor may point it at another object of that type.
    virtual void Visit(GameObject*& reference) = 0;
    virtual void Visit(Component*& reference) = 0;
    virtual void Visit(Transform*& reference) = 0;

    /// Visits each field in turn.
    template <class... Fields>
    void operator()(Fields&... fields) {
        (VisitField(fields), ...);
    }

private:
    template <class T>
    void VisitField(T*& field) {
        if (!field) return;
        if constexpr (std::is_base_of_v<Component, T>) {
            Component* reference = field;
            Visit(reference);
            field = static_cast<T*>(reference);
        } else if constexpr (std::is_base_of_v<GameObject, T>) {
            GameObject* reference = field;
            Visit(reference);
            field = static_cast<T*>(reference);
        } else {
            static_assert(std::is_same_v<Transform, T>, "only objects, components and transforms are references");
            Visit(field);
        }
    }

    /// A handle to a destroyed target reads as empty afterwards.
    template <class T>
    void VisitField(Ref<T>& field) {
        T* target = field.Get();
        VisitField(target);
        if constexpr (std::is_same_v<Transform, T>)
            field = target ? Ref<Transform>(target, target->gameObject().Life()) : Ref<Transform>();
        else
            field = Ref<T>(target);
    }

    template <class T>
    void VisitField(std::vector<T>& fields) {
        for (auto& field : fields) VisitField(field);
    }
};

}  // namespace Kestrum::Engine
