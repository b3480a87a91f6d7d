#pragma once
#include <functional>

namespace Kestrum::ApplicationState::GameState::Bricks {

/// Handed to a brick's install animation; `FinishCallback` runs when the animation ends. The game
/// controller keeps one while an install animation runs.
struct AnimationToken {
    std::function<void()> FinishCallback;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
