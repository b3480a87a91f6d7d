#pragma once
// Settings for a whole UI subtree: alpha multiplies down the tree, interactable and
// blocksRaycasts are and-ed down it, until a group that ignores its parents' groups.
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class Transform;

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    /// What an object gets from the enabled groups on it and above it.
    struct Inherited {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    void Awake() override;
    void OnDestroy() override;

    /// Folds this group into what came from above.
    Inherited Combine(const Inherited& fromAbove) const;
    /// The groups on `transform` and its ancestors, combined.
    static Inherited Resolve(const Transform& transform);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Kestrum::Engine
