/*
 * Computes a finished model's reward as multiplier times build reward, and turns that product into
 * whole coins, cut for payment and rounded for display.
 */
#include "game/controller/RewardRules.h"

#include <cmath>

namespace Kestrum::ApplicationState::GameState::Controller {
namespace {

float Product(float multiplier, std::int32_t rewardForBuild) { return multiplier * static_cast<float>(rewardForBuild); }

}  // namespace

float RewardMultiplierFor(bool rebuild, bool haveDoubleRewardForFirsBuild) {
    // A rebuild is tested first, so it gives 0.5 even when the double-reward flag is set.
    if (rebuild) return 0.5f;
    return haveDoubleRewardForFirsBuild ? 2.0f : 1.0f;
}

std::int32_t PaidReward(float multiplier, std::int32_t rewardForBuild) {
    return static_cast<std::int32_t>(Product(multiplier, rewardForBuild));
}

int ShownReward(float multiplier, std::int32_t rewardForBuild) {
    return RoundHalfToEven(Product(multiplier, rewardForBuild));
}

int ShownDoubledReward(float multiplier, std::int32_t rewardForBuild) {
    // Doubles before rounding: 0.5 x 25 is 12.5, shown as 25, while doubling the rounded 12 would
    // give 24.
    return RoundHalfToEven(Product(multiplier, rewardForBuild) * 2.0f);
}

bool OffersDoubleReward(bool rebuild, bool haveDoubleRewardForFirsBuild) {
    return rebuild || !haveDoubleRewardForFirsBuild;
}

int RoundHalfToEven(float value) {
    // The default floating-point rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
