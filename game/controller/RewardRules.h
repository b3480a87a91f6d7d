#pragma once
// The reward of a finished model, written once: the multiplier of the build, the coins paid, the
// amount the completion screen shows and whether it offers the doubled reward.
#include <cstdint>

namespace Kestrum::ApplicationState::GameState::Controller {

/// A rebuild earns half (0.5), a first build with the double reward twice (2), any other build 1.
float RewardMultiplierFor(bool rebuild, bool haveDoubleRewardForFirsBuild);
/// The coins a build pays: multiplier x reward for the build, cut towards zero.
std::int32_t PaidReward(float multiplier, std::int32_t rewardForBuild);
/// The amount the completion screen shows: multiplier x reward for the build, rounded half to even.
int ShownReward(float multiplier, std::int32_t rewardForBuild);
/// The amount shown once the video doubled the reward: twice the product, rounded half to even.
int ShownDoubledReward(float multiplier, std::int32_t rewardForBuild);
/// The completion screen offers the doubled reward for a rebuild and for a model without the
/// first-build double reward.
bool OffersDoubleReward(bool rebuild, bool haveDoubleRewardForFirsBuild);
/// Banker's rounding (13.5 gives 14, 12.5 gives 12).
int RoundHalfToEven(float value);

}  // namespace Kestrum::ApplicationState::GameState::Controller
