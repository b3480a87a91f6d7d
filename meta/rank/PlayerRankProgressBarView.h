#pragma once
// The rank's progress bar: the rank's icon beside a bar filled by the sets completed towards
// the next rank, with the share as a percentage. It moves between the containers of the rank view.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::PlayerRank {

class PlayerRankProgressBarView final : public Engine::Component {
public:
    PlayerRankProgressBarView() = default;
    PlayerRankProgressBarView(const PlayerRankProgressBarView& other) = default;

    Engine::Ref<Engine::Image> icon;
    /// Filled horizontally.
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<Engine::Text> percentText;

    /// The share as shown: 0.426 → "43%".
    static std::string PercentText(float fill);

    /// Makes the bar a child of `container`, at the container's anchored origin, unscaled.
    void AttachTo(Engine::RectTransform& container);
    /// Makes the bar a child of `container` where it stands; answers the move to the container's
    /// origin over `duration` seconds (linear).
    Engine::Tween MoveTo(Engine::RectTransform& container, float duration);
    void SetIcon(const std::string& resourcePath);
    /// The fill (0..1) and its percentage, at once.
    void SetFill(float fill);
    /// The fill to `to` while the percentage counts from `fromPercent` to `toPercent`, linear.
    Engine::Tween AnimateFill(float to, int fromPercent, int toPercent, float duration);
    float Fill() const;
    const std::string& IconPath() const { return _iconPath; }

private:
    std::string _iconPath;
};

}  // namespace Kestrum::Features::PlayerRank
