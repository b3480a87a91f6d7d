#pragma once
// When each bought offer may be bought again.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Meta::Offers {

class ICooldownService {
public:
    virtual ~ICooldownService() = default;
    /// Raised with the offer id on the first frame after its cooldown ended.
    virtual Engine::Event<std::string>& CooldownExpiredEvent() = 0;
    /// Ends `cooldown` from now, replacing an earlier entry; saved at once.
    virtual void SetCooldown(const std::string& id, Infrastructure::Values::TimeSpan cooldown) = 0;
    virtual std::optional<Infrastructure::Values::DateTime> GetCooldown(const std::string& id) const = 0;
};

}  // namespace Kestrum::Meta::Offers
