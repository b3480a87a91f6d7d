#pragma once
// Counts a label from the amount it showed to a new one over a second: rising in the increase
// colour with the coin sound every frame, falling in the decrease colour, then the new value in
// the default colour.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::Infrastructure::ItemViews {

class AnimateAmountChange final : public Engine::Component {
public:
    AnimateAmountChange() = default;
    AnimateAmountChange(const AnimateAmountChange& other) = default;

    float _animationDuration = 1.0f;
    glm::vec4 _defColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _increaseColor{0.31f, 0.80f, 0.43f, 1.0f};
    glm::vec4 _decreaseColor{0.90f, 0.28f, 0.30f, 1.0f};

    /// Shows `value` in `label`: at once the first time, counting from the last value after that.
    void Animate(int value, Engine::Text& label);
    bool isAnimating() const { return _animating; }

    void Update() override;

private:
    void Write(int value, const glm::vec4& color);

    Engine::Ref<Engine::Text> _label;
    bool _hasValue = false;
    int _previous = 0;
    int _target = 0;
    bool _animating = false;
    float _elapsed = 0.0f;
};

}  // namespace Kestrum::Infrastructure::ItemViews
