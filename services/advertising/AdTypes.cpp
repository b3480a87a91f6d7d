/*
 * Gives the ad and failure kinds as fixed texts for logs and analytics.
 */
#include "services/advertising/AdTypes.h"

namespace Kestrum::Meta::Advertising {

std::string ToString(AdTypeKestrum type) {
    switch (type) {
        case AdTypeKestrum::None: return "None";
        case AdTypeKestrum::Interstitial: return "Interstitial";
        case AdTypeKestrum::RewardedVideo: return "RewardedVideo";
        case AdTypeKestrum::Banner: return "Banner";
    }
    // Reached only by a value outside the enumeration, such as a cast 9.
    return "None";
}

// Anything but Error reads as "Loading".
std::string ToString(AdFailTypeKestrum type) { return type == AdFailTypeKestrum::Error ? "Error" : "Loading"; }

}  // namespace Kestrum::Meta::Advertising
