#pragma once
// Game-design numbers that can change without a release: the JSON configuration files
// "newbee_marathon", "advertisement" and "gameplay", each served as a typed record from, in order
// of preference, the copy last downloaded for this app version (cached under the data directory),
// the copy shipped with the game, and the record's own defaults.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "application/time/IScheduler.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/net/WebRequest.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/serialization/Json.h"
#include "services/config/ConfigServerSettings.h"

namespace Kestrum::Config {

class LegacyConfigManager {
public:
    using IJsonConverter = Infrastructure::Serialization::IJsonConverter;

    /// How to make and read one record type.
    struct ConfigType {
        std::type_index type = typeid(void);
        std::string typeName;
        std::function<std::shared_ptr<const void>()> create;
        std::function<std::shared_ptr<const void>(const IJsonConverter&, const std::string&)> deserialize;
        /// Why a download (its JSON and the record made from it) may not replace the one in use.
        std::function<std::optional<std::string>(const Infrastructure::Serialization::Json&, const void*)>
            checkDownload;

        /// T's header declares `CheckDownload(const Json&, const T&)` beside its JSON functions.
        template <class T>
        static ConfigType Of() {
            return ConfigType{typeid(T), Engine::ShortTypeName<T>(),
                              [] { return std::static_pointer_cast<const void>(std::make_shared<const T>()); },
                              [](const IJsonConverter& converter, const std::string& json) {
                                  return std::static_pointer_cast<const void>(
                                      std::make_shared<const T>(converter.template Deserialize<T>(json)));
                              },
                              [](const Infrastructure::Serialization::Json& json, const void* record) {
                                  return CheckDownload(json, *static_cast<const T*>(record));
                              }};
        }
    };

    struct ConfigRecord {
        std::shared_ptr<const void> ConfigObject;
        std::type_index type = typeid(void);
        /// The character-code text the object was made from; empty for a default record.
        std::string ConfigData;
    };

    /// The configurations in download order, with their record types.
    static const std::vector<std::pair<std::string, ConfigType>>& ConfigsTypes();
    /// The data directory followed by "/Configs".
    static std::filesystem::path ConfigsCacheDirectory();

    LegacyConfigManager(std::shared_ptr<const IJsonConverter> jsonConverter,
                        Infrastructure::Time::IScheduler* scheduler,
                        ConfigServerSettings serverSettings = ConfigServerSettings::Load());
    ~LegacyConfigManager();
    LegacyConfigManager(const LegacyConfigManager&) = delete;
    LegacyConfigManager& operator=(const LegacyConfigManager&) = delete;

    /// The record for `configName`. Never null: a name that is unknown or registered with another
    /// type, or that cannot be loaded, yields a default T (with an error line).
    template <class T>
    std::shared_ptr<const T> GetConfig(const std::string& configName) {
        ConfigRecord record = GetConfigRecord(configName, ConfigType::Of<T>());
        if (record.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(record.ConfigObject);
    }

    /// Starts (or restarts) downloading every configuration as a routine on the scheduler; returns at once.
    void UpdateConfigsFromServer();
    /// From now on reads `configFileName` instead of the configuration's name for the shipped copy
    /// and the server file, and forgets the loaded record. The cache keeps the configuration's name.
    void OverrideConfig(const std::string& configName, const std::string& configFileName);

    /// Raised with the configuration's name after a download replaced its record.
    Engine::Event<const std::string&> ConfigUpdatedEvent;

    /// Why a downloaded body was not taken.
    struct DownloadProblem {
        /// False: it does not read as the record at all; true: it reads but fails the record's check.
        bool readable = false;
        std::string reason;
    };
    /// A downloaded body as a record of `type`, or null with the reason in `problem`: it must read
    /// as the record and pass the record's download check. Logs nothing.
    static std::shared_ptr<const void> ReadDownload(const IJsonConverter& converter, const ConfigType& type,
                                                    const std::string& body, DownloadProblem& problem);

    /// The server file's address for a configuration; empty without a server.
    std::string ServerFileUrl(const std::string& configName) const;
    bool isUpdating() const { return _updateConfigsRoutine.IsRunning(); }
    const ConfigServerSettings& serverSettings() const { return _serverSettings; }

private:
    ConfigRecord GetConfigRecord(const std::string& configName, const ConfigType& type);
    std::shared_ptr<const void> CreateConfigObject(const std::string& data, const ConfigType& type, bool decrypt);
    std::optional<std::string> ReadCache(const std::string& configName) const;
    /// False (with an error line) when a file cannot be written; the update then ends.
    bool SaveConfigToCache(const std::string& configName, const std::string& encryptedConfig);
    const std::string& FileName(const std::string& configName) const;
    Engine::Routine UpdateConfigsRoutine(std::shared_ptr<bool> alive, std::uint64_t generation);
    void StopUpdate();

    std::map<std::string, ConfigRecord> _configsRecords;
    std::shared_ptr<const IJsonConverter> _jsonConverter;
    Infrastructure::Time::IScheduler* _scheduler;
    std::string _platform;
    std::map<std::string, std::string> _configFilesOverride;
    Engine::RoutineHandle _updateConfigsRoutine;
    ConfigServerSettings _serverSettings;
    std::optional<Engine::WebRequest> _pendingRequest;
    std::uint64_t _updateGeneration = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kestrum::Config
