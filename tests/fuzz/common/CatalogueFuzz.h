#pragma once
// The models catalogue ("models_config_v1"): it reads or is refused; what is left after the range
// check has every price, reward and brick count inside the content range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/models/ModelsService.h"
#include "persistence/items/AmountLimits.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzCatalogue(const std::uint8_t* data, std::size_t size) {
    using Infrastructure::Items::AmountLimits;
    auto config =
        Meta::Models::ModelsService::ParseConfig(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!config) return 0;
    Meta::Models::ModelsService::LeaveOutEntriesOutOfRange(*config);
    for (const auto& entry : config->ModelsConfigs)
        if (!AmountLimits::IsContentAmount(entry.price) || !AmountLimits::IsContentAmount(entry.rewardForBuild) ||
            !AmountLimits::IsContentAmount(entry.bricksCount))
            __builtin_trap();
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
