#pragma once
// Autoplay's visit to the shop: once per run, when the coins pay for a gem pack sold for coins,
// it opens the shop at the gems with the header's gems pill, presses the buy button of the
// cheapest such pack it can afford and goes back to the main screen, all through the real input
// path. Without such a pack, or before the lobby's controls respond, it does nothing.
#include <string>

#include "engine/core/Routine.h"

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

class ShopAutoplay {
public:
    /// The offer id of the cheapest gem pack for coins that can be bought now with the coins held;
    /// empty when there is none.
    static std::string AffordableGemPack();
    /// Runs on the lobby autoplay's host; answers once it is back on the main screen (or gave up).
    static Engine::Routine BuyGemPackWhenAffordable();
    /// Forgets the purchase of this run (tests that play several runs in one process).
    static void ResetForTests() { _bought = false; }

private:
    static inline bool _bought = false;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
