#pragma once
// What the platform services (the advertisement manager's interstitial rules) ask of the player's
// progress, which higher layers keep: the first-model tutorial (the building game) and the number
// of completed models (the models service). The program implements it over both and registers it
// in ServicesProvider during the start sequence.
#include <cstdint>

namespace Kestrum::Infrastructure::Links {

class IPlayerProgressLink {
public:
    virtual ~IPlayerProgressLink() = default;
    /// True once the first-model tutorial is complete.
    virtual bool IsModelTutorialComplete() = 0;
    /// How many models the player has completed.
    virtual std::int32_t GetCompletedModelsCount() = 0;
};

}  // namespace Kestrum::Infrastructure::Links
