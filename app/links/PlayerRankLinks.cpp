/*
 * Passes the rank view's closing event on to this link's own subscribers for as long as the link
 * exists.
 */
#include "app/links/PlayerRankLinks.h"

#include "meta/rank/PlayerRankView.h"

namespace Kestrum::App::Links {

PlayerRankLinks::PlayerRankLinks(Features::PlayerRank::IPlayerRankService& service) : _service(service) {
    // The handler holds a weak copy, since a shared one would keep the token from ever expiring.
    std::weak_ptr<bool> alive = _alive;
    Features::PlayerRank::PlayerRankView::OnRankUpClosed.Subscribe([this, alive] {
        if (!alive.expired()) OnRankUpClosed.Raise();
    });
}

}  // namespace Kestrum::App::Links
