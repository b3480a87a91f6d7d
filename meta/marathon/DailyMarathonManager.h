#pragma once
// The daily marathons: the "newbee_marathon" configuration, the player's progress in each, and
// the marathons in play. Made once by the start sequence with the local store and the type-name
// converter; a configuration downloaded later in the run takes effect at the next start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "meta/marathon/DailyMarathon.h"
#include "meta/marathon/DailyMarathonStorager.h"
#include "meta/marathon/IDailyMarathonAvailability.h"
#include "services/config/DailyMarathonConfig.h"

namespace Kestrum::Features::Marathon {

class DailyMarathonManager final : public Meta::Marathon::IDailyMarathonAvailability {
public:
    static constexpr const char* ConfigName = "newbee_marathon";
    /// Where the configuration comes from; by default the configuration manager of the registry.
    using ConfigSource = std::function<std::shared_ptr<const DailyMarathonConfig>()>;

    DailyMarathonManager(Infrastructure::Storage::IDataStorageService& storage,
                         const Infrastructure::Serialization::IJsonConverter& converter,
                         ConfigSource configSource = {});

    /// Raised after any marathon's progress changed (and was stored).
    Engine::Event<> OnMarathonUpdated;

    /// The configuration, read on first use (null when there is none).
    std::shared_ptr<const DailyMarathonConfig> Config();
    /// The marathon in play, or null.
    DailyMarathon* GetMarathonById(std::int32_t id) const;
    /// The marathon exists, the player has it, and not all its rewards are received.
    bool IsMarathonAvailable(std::int32_t marathonId) const override;
    /// Its next day can be claimed for free now.
    bool HasRewardAvailable(std::int32_t marathonId) const override;

private:
    void Load();

    ConfigSource _configSource;
    std::shared_ptr<const DailyMarathonConfig> _config;
    bool _configRead = false;
    DailyMarathonStorager _storager;
    std::map<std::int32_t, std::unique_ptr<DailyMarathon>> _activeMarathons;
};

}  // namespace Kestrum::Features::Marathon
