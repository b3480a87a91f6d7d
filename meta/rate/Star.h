#pragma once
// One star of the rate prompt: empty until the rating reaches it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Image;
class Sprite;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Rate {

class Star final : public Engine::Component {
public:
    Star() = default;
    Star(const Star& other) = default;

    std::shared_ptr<Engine::Sprite> imageEmpty;
    std::shared_ptr<Engine::Sprite> imageFilled;
    /// The image that shows the star; the one on its object when none is set.
    Engine::Ref<Engine::Image> image;
    int starOrder = 0;
    /// Tints of the two states (one star shape can serve both).
    glm::vec4 filledColor{1.0f};
    glm::vec4 emptyColor{1.0f};

    void Start() override;
    /// Filled (true) or empty.
    void SetActive(bool filled);
    bool IsFilled() const { return _filled; }
    int GetOrder() const { return starOrder; }

    void VisitReferences(Engine::ReferenceVisitor& references) override;

private:
    bool _filled = false;
};

}  // namespace Kestrum::Meta::Rate
