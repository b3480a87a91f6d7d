#pragma once
// White sprites of the shapes the game's screens draw in code, tinted by their Image: stars,
// sunbursts, soft glows and the play sign of video buttons. The same request gives the same
// sprite while it is in use.
#include <memory>

#include "engine/ui/Sprite.h"

namespace Kestrum::Toolkit {

class ShapeSprites {
public:
    /// A star with `points` tips; `innerRatio` is the inner radius over the outer one.
    static std::shared_ptr<Engine::Sprite> Star(int size, int points = 5, float innerRatio = 0.48f);
    /// Rays from the centre that fade out towards the rim: the shine behind a reward.
    static std::shared_ptr<Engine::Sprite> Sunburst(int size, int rays = 12);
    /// A round spot that fades from full at the centre to nothing at the rim.
    static std::shared_ptr<Engine::Sprite> Glow(int size);
    /// A rounded triangle pointing right.
    static std::shared_ptr<Engine::Sprite> PlaySign(int size);
    /// A ring `thickness` pixels wide.
    static std::shared_ptr<Engine::Sprite> Ring(int size, float thickness);
};

}  // namespace Kestrum::Toolkit
