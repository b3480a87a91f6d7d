#pragma once
// Where on the screen a banner view sits (the ad SDK's position kinds).
#include <cstdint>
#include <string>

namespace Kestrum::Meta::Advertising::Network {

enum class BannerPosition : std::int32_t {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCenter = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9,
};

std::string ToString(BannerPosition position);

}  // namespace Kestrum::Meta::Advertising::Network
