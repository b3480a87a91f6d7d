#include "lobby/builders/LobbyPlayerRankBuilder.h"

#include "meta/rank/PlayerRankViewBuilder.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

namespace {
/// Over the header and the navigation bar, under the windows.
constexpr int RankSortingOrder = 15;
}  // namespace

void BuildLobbyPlayerRank(Engine::Transform& headerRoot, float headerHeight) {
    Features::PlayerRank::PlayerRankViewLayout layout;
    layout.barAnchor = {0.0f, 1.0f};
    layout.barOffset = {340.0f, -headerHeight - 86.0f};
    layout.sortingOrder = RankSortingOrder;
    Features::PlayerRank::BuildPlayerRankView(headerRoot, layout);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
