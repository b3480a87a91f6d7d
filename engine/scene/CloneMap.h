#pragma once
// The objects of an original tree and their copies, made while Instantiate copies the tree.
// As a reference visitor it points each reference into the original tree at the copy; references
// to objects outside the tree stay as they are.
#include <unordered_map>

#include "engine/scene/ReferenceVisitor.h"

namespace Kestrum::Engine {

class CloneMap final : public ReferenceVisitor {
public:
    void Add(const Object* original, Object* copy) { _copies[original] = copy; }

    /// The copy of `original`, or `original` itself when it lies outside the copied tree.
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = _copies.find(static_cast<const Object*>(original));
        return it == _copies.end() ? original : static_cast<T*>(it->second);
    }

    void Visit(GameObject*& reference) override { reference = Map(reference); }
    void Visit(Component*& reference) override { reference = Map(reference); }
    void Visit(Transform*& reference) override { reference = &Map(&reference->gameObject())->transform(); }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

}  // namespace Kestrum::Engine
