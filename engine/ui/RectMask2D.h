#pragma once
// Clips the graphics below it (and pointer hits on them) to its rectangle, shrunk by padding.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class RectMask2D : public Component {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;

    /// Inset from each edge in UI units: left, bottom, right, top.
    glm::vec4 padding{0.0f};

    /// The clip rectangle in screen pixels.
    Rect ClipRect() const;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kestrum::Engine
