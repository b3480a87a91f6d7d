#pragma once
// The player rank as the lower layers see it: the game controller counts completed sets
// through IPlayerRankLink; the advertisement manager asks whether the feature is on, the rank
// reached, and hears when the rank-up celebration is closed, through IPlayerRankGateLink.
#include <memory>

#include "application/links/Links.h"
#include "meta/rank/IPlayerRankService.h"
#include "services/links/IPlayerRankGateLink.h"

namespace Kestrum::App::Links {

class PlayerRankLinks final : public Infrastructure::Links::IPlayerRankLink,
                              public Infrastructure::Links::IPlayerRankGateLink {
public:
    explicit PlayerRankLinks(Features::PlayerRank::IPlayerRankService& service);
    PlayerRankLinks(const PlayerRankLinks&) = delete;
    PlayerRankLinks& operator=(const PlayerRankLinks&) = delete;

    void AddCompletedSet() override { _service.AddCompletedSet(); }
    bool IsEnabled() override { return _service.IsEnabled(); }
    std::int32_t CurrentRankIndex() override { return _service.CurrentRankIndex(); }

private:
    Features::PlayerRank::IPlayerRankService& _service;
    /// The view's event is static and may outlive this object: its handler checks this token.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kestrum::App::Links
