#pragma once
// Builds the rank view from code: the progress bar (the rank's icon beside a filled pill with the
// share) in its default place, and the rank-up celebration over the whole screen (a dim backdrop,
// a golden glow, two turning suns, "New rank!", the rank's name and the continue button).
#include <glm/glm.hpp>

namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::Features::PlayerRank {

class PlayerRankView;

/// The bar's size in UI units, unscaled.
inline constexpr glm::vec2 PlayerRankBarSize{600.0f, 124.0f};

struct PlayerRankViewLayout {
    /// Where the bar sits in the safe area: an anchor (0..1) and an offset from it (y up), in UI units.
    glm::vec2 barAnchor{0.5f, 0.5f};
    glm::vec2 barOffset{0.0f, 0.0f};
    /// The bar's size there (the celebration grows it from whatever it is).
    float barScale = 1.0f;
    /// Draws the view in its own sorting order over the canvas it is built in (-1: in its place).
    int sortingOrder = -1;
};

/// The view as a full-screen child of `parent`; it starts showing on its first active frame.
PlayerRankView* BuildPlayerRankView(Engine::Transform& parent, const PlayerRankViewLayout& layout);

}  // namespace Kestrum::Features::PlayerRank
