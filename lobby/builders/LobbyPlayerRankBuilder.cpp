#include "lobby/builders/LobbyPlayerRankBuilder.h"

#include "meta/rank/PlayerRankViewBuilder.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

namespace {
/// Over the header and the navigation bar, under the windows.
constexpr int RankSortingOrder = 15;
}  // namespace

void BuildLobbyPlayerRank(Engine::Transform& headerRoot, float headerHeight) {
    Features::PlayerRank::PlayerRankViewLayout layout;
    // A small bar at the right under the header, clear of the selection's own counters in the middle.
    layout.barScale = 0.6f;
    layout.barAnchor = {1.0f, 1.0f};
    layout.barOffset = {-30.0f - 0.5f * Features::PlayerRank::PlayerRankBarSize.x * layout.barScale,
                        -headerHeight - 62.0f};
    layout.sortingOrder = RankSortingOrder;
    Features::PlayerRank::BuildPlayerRankView(headerRoot, layout);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
