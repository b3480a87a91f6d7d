#pragma once
// Item ids the game relies on.
#include <cstdint>

namespace Kestrum::Infrastructure::Items {

struct ItemIds {
    static constexpr std::int32_t Coins = 10001;
    static constexpr std::int32_t Gems = 20001;
    /// The model every new player owns from the start.
    static constexpr std::int32_t FirstModel = 60002;
};

}  // namespace Kestrum::Infrastructure::Items
