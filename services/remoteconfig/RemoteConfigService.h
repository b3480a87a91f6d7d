#pragma once
// The game's remote configuration: a JSON document fetched over HTTP from the configured address,
// {"<key>": <JSON object, or a text holding one>, ...}. Each key's value is checked on its own
// (by the key's validator when one is set, else as a JSON object); a value that fails keeps that
// key on its default while the others are taken. The values taken are kept in the data directory
// ("RemoteConfig/last-good.json") and serve the next runs until a newer fetch succeeds. Without
// an address only the shipped defaults are served.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "application/links/Links.h"
#include "application/time/IScheduler.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "services/remoteconfig/IRemoteConfigService.h"
#include "services/remoteconfig/RemoteConfigSettings.h"

namespace Kestrum::Meta::RemoteConfig {

class RemoteConfigService final : public IRemoteConfigService, public Infrastructure::Links::IRemoteConfigLink {
public:
    /// Checks one value's text; false with `error` set when its reader could not use it.
    using Validator = std::function<bool(const std::string& text, std::string& error)>;

    explicit RemoteConfigService(Infrastructure::Time::IScheduler* scheduler,
                                 RemoteConfigSettings settings = RemoteConfigSettings::Load());
    ~RemoteConfigService() override;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    /// The last good copy's file.
    static std::filesystem::path CacheFile();

    /// Before InitAsync: how the reader of `key` checks a value.
    void SetValidator(const std::string& key, Validator validator);

    Engine::Task<bool> InitAsync() override;
    RemoteConfigValue GetConfigValue(const std::string& key) const override;
    /// The value's text; nullopt when there is neither a value nor a default.
    std::optional<std::string> GetString(const std::string& key) override;

    /// When the values in force were fetched (Unix seconds); 0 when nothing was ever fetched.
    std::int64_t lastFetchTime() const { return _lastFetchTime; }

private:
    void SetDefaults();
    /// The acceptable members of a values object; each refused one is logged.
    std::map<std::string, std::string> AcceptValues(const nlohmann::json& values, const std::string& source) const;
    void LoadLastGoodCopy();
    void SaveLastGoodCopy() const;
    Engine::Routine FetchRoutine(Engine::Task<bool> result, std::shared_ptr<bool> alive);

    Infrastructure::Time::IScheduler* _scheduler;
    RemoteConfigSettings _settings;
    std::map<std::string, Validator> _validators;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _activated;
    ValueSource _activatedSource = ValueSource::Remote;
    std::int64_t _lastFetchTime = 0;
    std::optional<Engine::WebRequest> _request;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kestrum::Meta::RemoteConfig
