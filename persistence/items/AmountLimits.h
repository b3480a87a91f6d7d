#pragma once
// The range of the amounts content may name (catalogue prices and rewards, offers, daily rewards).
// Content is checked against it when it loads and an entry outside is left out with an error: a
// reward doubled twice and any sum of a few of them then stay far inside 32 bits.
#include <cstdint>

namespace Kestrum::Infrastructure::Items {

struct AmountLimits {
    static constexpr std::int32_t MaxContentAmount = 100'000'000;

    static constexpr bool IsContentAmount(std::int64_t amount) { return amount >= 0 && amount <= MaxContentAmount; }
};

}  // namespace Kestrum::Infrastructure::Items
