/*
 * Implements ICooldownService over a single stored CooldownEntries object, with the private Tick,
 * subscribed in the constructor, as the one place where entries are removed and the expired event
 * is raised.
 */
#pragma once
// Cooldown end times under "Cooldowns" in the local store; each frame removes the ended ones.
#include <memory>

#include "application/time/IScheduler.h"
#include "meta/offers/CooldownEntries.h"
#include "meta/offers/ICooldownService.h"
#include "persistence/storage/StoredObjectProvider.h"

namespace Kestrum::Meta::Offers {

class CooldownService final : public ICooldownService {
public:
    static constexpr const char* DataKey = "Cooldowns";

    CooldownService(Infrastructure::Storage::IDataStorageService& dataStorageService,
                    const Infrastructure::Serialization::IJsonConverter& jsonConverter,
                    Infrastructure::Time::IScheduler& scheduler);
    // A copy would share _alive and keep the token valid after the original is gone, so the
    // original's tick handler would call into a destroyed object.
    CooldownService(const CooldownService&) = delete;
    CooldownService& operator=(const CooldownService&) = delete;

    Engine::Event<std::string>& CooldownExpiredEvent() override { return _cooldownExpiredEvent; }
    void SetCooldown(const std::string& id, Infrastructure::Values::TimeSpan cooldown) override;
    std::optional<Infrastructure::Values::DateTime> GetCooldown(const std::string& id) const override;

private:
    void Tick();

    // Mutable because the const GetCooldown also goes through GetValue().
    mutable Infrastructure::Storage::StoredObjectProvider<CooldownEntries> _cooldowns;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Event<std::string> _cooldownExpiredEvent;
};

}  // namespace Kestrum::Meta::Offers
