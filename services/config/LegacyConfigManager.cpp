/*
 * Serves configuration records by name and refreshes them from a server. A lookup goes through the
 * records in memory, then the cache on disk, then the copy shipped with the game, and ends with a
 * default record. The update routine downloads the registered configurations one after another,
 * and a changed one that passes its checks is written to the cache, put in memory and announced,
 * in that order. The generation counter and the shared alive flag tell a resumed routine whether
 * it may still touch the manager.
 */
#include "services/config/LegacyConfigManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/CharacterCodeText.h"
#include "services/config/DailyMarathonConfig.h"
#include "services/config/EmbeddedConfig.h"
#include "services/config/GamePlayConfig.h"

namespace Kestrum::Config {

using Engine::Log;

namespace {

// Binary mode keeps the bytes as they are, which matters because the version mark is compared
// exactly. An empty file gives an empty text, not nullopt.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer before the state is tested, so a failure in the last part of the
    // write is also seen.
    out.close();
    return !out.fail();
}

/// A file name for the shipped copy and the server path: no folders, no leading dot, nothing to escape.
bool IsSafeFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".."; dots further inside the name pass.
    if (name.empty() || name.front() == '.' || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

}  // namespace

// A configuration must be listed here to be loaded or updated, and updates follow this order. The
// list is static, so references to its entries stay valid while the update routine is suspended.
const std::vector<std::pair<std::string, LegacyConfigManager::ConfigType>>& LegacyConfigManager::ConfigsTypes() {
    static const std::vector<std::pair<std::string, ConfigType>> types = {
        {"newbee_marathon", ConfigType::Of<Features::Marathon::DailyMarathonConfig>()},
        {"advertisement", ConfigType::Of<AdvertisementConfig>()},
        {"gameplay", ConfigType::Of<GamePlayConfig>()},
    };
    return types;
}

std::filesystem::path LegacyConfigManager::ConfigsCacheDirectory() {
    return std::filesystem::path(Engine::Application::persistentDataPath().string() + "/Configs");
}

LegacyConfigManager::LegacyConfigManager(std::shared_ptr<const IJsonConverter> jsonConverter,
                                         Infrastructure::Time::IScheduler* scheduler,
                                         ConfigServerSettings serverSettings)
    : _jsonConverter(std::move(jsonConverter)),
      _scheduler(scheduler),
      _platform("prod"),
      _serverSettings(std::move(serverSettings)) {}

// The routine holds its own share of the flag, so it can still read it after the manager is gone.
// The flag is cleared before the abort so that a routine resumed by it would already see the end.
LegacyConfigManager::~LegacyConfigManager() {
    // A routine still waiting on the scheduler must not come back into a destroyed manager.
    *_alive = false;
    if (_pendingRequest) _pendingRequest->Abort();
}

// The result may refer to the argument itself, so the argument must outlive it. The override
// applies to the server and shipped file names; cache files are named by configName.
const std::string& LegacyConfigManager::FileName(const std::string& configName) const {
    auto it = _configFilesOverride.find(configName);
    return it != _configFilesOverride.end() ? it->second : configName;
}

// For "gameplay" without an override, the path below the base address is configs/kestrum/prod/,
// the game version, then /gameplay.json. The result is empty when there is no server.
std::string LegacyConfigManager::ServerFileUrl(const std::string& configName) const {
    if (_serverSettings.baseAddress.empty()) return {};
    std::string url = _serverSettings.baseAddress;
    if (url.back() != '/') url += '/';
    return url + "configs/kestrum/" + _platform + "/" + Engine::Application::version() + "/" + FileName(configName) +
           ".json";
}

LegacyConfigManager::ConfigRecord LegacyConfigManager::GetConfigRecord(const std::string& configName,
                                                                       const ConfigType& type) {
    auto defaultRecord = [&type] { return ConfigRecord{type.create(), type.type, std::string()}; };

    const auto& types = ConfigsTypes();
    auto registered = std::find_if(types.begin(), types.end(), [&](auto& entry) { return entry.first == configName; });
    // Records are held as pointers to void, so the requested type must be the registered one
    // before a stored object is handed out. This is why the test comes before the lookup in
    // memory.
    if (registered == types.end() || registered->second.type != type.type) {
        Log::Error("Can't resolve config type for {0}", configName);
        return defaultRecord();
    }

    if (auto it = _configsRecords.find(configName); it != _configsRecords.end()) return it->second;

    std::string data = ReadCache(configName).value_or(std::string());
    // A missing, outdated, empty or unreadable cache all end in a null object here and lead on to
    // the shipped copy.
    std::shared_ptr<const void> object = CreateConfigObject(data, type, true);
    if (!object) {
        auto embedded = EmbeddedConfig::Load("EmbeddedConfigs/" + FileName(configName));
        if (!embedded) {
            Log::Error("Missing embedded config {0}", configName);
            // data may still hold the cached text that failed; clearing it keeps the call below
            // from trying it again.
            data.clear();
        } else {
            Log::Info("Config {0} was loaded from embedded", configName);
            data = embedded->Data();
        }
        object = CreateConfigObject(data, type, true);
    }

    if (object) {
        ConfigRecord record{std::move(object), type.type, std::move(data)};
        // The encoded text is stored with the object because the update compares downloads with
        // it.
        _configsRecords[configName] = record;
        return record;
    }
    Log::Error("Error on loading config: {0}", configName);
    // The default is not stored, so the next call tries the cache and the shipped copy again.
    return defaultRecord();
}

std::optional<std::string> LegacyConfigManager::ReadCache(const std::string& configName) const {
    const auto directory = ConfigsCacheDirectory();
    auto mark = ReadWholeFile(directory / (configName + "-meta.json"));
    // The mark must equal the running version exactly, so a game update makes older cached copies
    // count as absent.
    if (!mark || *mark != Engine::Application::version()) return std::nullopt;
    auto cached = ReadWholeFile(directory / (configName + ".json"));
    Log::Info("Config {0} was loaded from cache", configName);
    return cached;
}

std::shared_ptr<const void> LegacyConfigManager::CreateConfigObject(const std::string& data, const ConfigType& type,
                                                                    bool decrypt) {
    // Empty text means there was nothing to read and gives null without an error in the log,
    // unlike text that fails to parse.
    if (data.empty()) return nullptr;
    const std::string json = decrypt ? CharacterCodeText::Decode(data) : data;
    try {
        return type.deserialize(*_jsonConverter, json);
    } catch (const std::exception& e) {
        // Outside text: a piece of it, escaped, never the whole body.
        Log::Error("Can't deserialize config {0}\r\n: {1}", Engine::TextExcerpt::Of(json), e.what());
        return nullptr;
    }
}

// Returns the object, or null with problem filled in: readable is false when the text could not be
// turned into the record, and true when the record was read but its check refused it. The caller
// logs the two cases differently.
std::shared_ptr<const void> LegacyConfigManager::ReadDownload(const IJsonConverter& converter, const ConfigType& type,
                                                              const std::string& body, DownloadProblem& problem) {
    // The form the cache keeps, read back as every cached copy is: what is accepted here is what
    // a later start reads from the cache.
    const std::string json = CharacterCodeText::Decode(CharacterCodeText::Encode(body));
    std::shared_ptr<const void> object;
    try {
        object = type.deserialize(converter, json);
    } catch (const std::exception& e) {
        problem = {false, e.what()};
        return nullptr;
    }
    // Parsed again because the check needs the JSON itself: the record no longer shows which
    // members were present. With exceptions off, a failure gives a discarded value instead of a
    // throw.
    const auto parsed = Infrastructure::Serialization::Json::parse(json, nullptr, false);
    if (auto refused = type.checkDownload(parsed, object.get())) {
        problem = {true, std::move(*refused)};
        return nullptr;
    }
    return object;
}

bool LegacyConfigManager::SaveConfigToCache(const std::string& configName, const std::string& encryptedConfig) {
    Log::Info("Saving config to cache");
    const auto directory = ConfigsCacheDirectory();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Error("[LegacyConfigManager] Can't create the cache directory {0}: {1}", directory.string(), ec.message());
        return false;
    }
    if (!WriteWholeFile(directory / (configName + ".json"), encryptedConfig)) {
        Log::Error("[LegacyConfigManager] Can't write the cached config {0}", configName);
        return false;
    }
    // The mark is written after the body. Following a game update the old mark thus stays until
    // the new body is complete, and a failed body write leaves a copy that ReadCache ignores.
    if (!WriteWholeFile(directory / (configName + "-meta.json"), Engine::Application::version())) {
        Log::Error("[LegacyConfigManager] Can't write the cache version mark of {0}", configName);
        return false;
    }
    return true;
}

void LegacyConfigManager::OverrideConfig(const std::string& configName, const std::string& configFileName) {
    if (!IsSafeFileName(configFileName)) {
        Log::Error("[LegacyConfigManager] Config file name refused for {0}: {1}", configName, configFileName);
        return;
    }
    _configFilesOverride[configName] = configFileName;
    // Drops the loaded record so that the next GetConfigRecord goes through its sources again.
    _configsRecords.erase(configName);
}

void LegacyConfigManager::StopUpdate() {
    // Raised before the routine is stopped and the request aborted, so a routine that still
    // resumes finds itself outdated and leaves.
    ++_updateGeneration;
    if (_updateConfigsRoutine.IsRunning() && _scheduler) _scheduler->StopRoutine(_updateConfigsRoutine);
    _updateConfigsRoutine = {};
    if (_pendingRequest) {
        _pendingRequest->Abort();
        _pendingRequest.reset();
    }
}

void LegacyConfigManager::UpdateConfigsFromServer() {
    // At most one update is current: a new call ends the earlier one, even if it then finds no
    // server or scheduler.
    StopUpdate();
    if (_serverSettings.baseAddress.empty()) {
        Log::Info("[LegacyConfigManager] No configuration server is set; configurations are not updated");
        return;
    }
    if (!_scheduler) {
        Log::Error("[LegacyConfigManager] No scheduler to run the configuration update");
        return;
    }
    const auto generation = _updateGeneration;
    auto handle = _scheduler->StartRoutine(UpdateConfigsRoutine(_alive, generation));
    // The routine may run inside StartRoutine, and a listener of its event may start another
    // update there. The handle is kept only if this update is still the current one and has not
    // finished; otherwise it would overwrite the newer handle.
    if (generation == _updateGeneration && handle.IsRunning()) _updateConfigsRoutine = handle;
}

// alive is taken by value so that the coroutine owns a share across its waits. In the test below
// *alive must come first, because _updateGeneration belongs to a manager that may be destroyed.
Engine::Routine LegacyConfigManager::UpdateConfigsRoutine(std::shared_ptr<bool> alive, std::uint64_t generation) {
    // Ends quietly when the manager is gone or a newer update replaced this one.
    auto current = [this, alive, generation] { return *alive && _updateGeneration == generation; };

    for (const auto& [configName, type] : ConfigsTypes()) {
        auto request = Engine::WebRequest::Get(ServerFileUrl(configName));
        request.SetSettings(_serverSettings.request);
        // Kept in a member so that StopUpdate and the destructor can abort the download while the
        // routine waits.
        _pendingRequest = request;
        request.Send();
        co_await request;
        // Has to come before members are touched after the wait: a replaced routine would
        // otherwise reset the request of the newer update.
        if (!current()) co_return;
        _pendingRequest.reset();
        if (!request.error().empty()) {
            Log::Warning("[LegacyConfigManager] The config {0} could not be downloaded from {1}: {2}", configName,
                         request.url(), request.error());
            // A failed download affects only its own configuration; the loop goes on with the
            // next.
            continue;
        }

        Log::Info("Config was downloaded: {0}", configName);
        std::string encoded = CharacterCodeText::Encode(request.text());
        ConfigRecord record = GetConfigRecord(configName, type);
        // The comparison is by bytes, so even changed white space counts as a new configuration.
        // Equal text causes neither a cache write nor an event.
        if (record.ConfigData == encoded) continue;

        // Only a download that is this configuration, with its numbers in range, replaces the one
        // in use and reaches the cache.
        DownloadProblem problem;
        auto object = ReadDownload(*_jsonConverter, type, request.text(), problem);
        if (!object && !problem.readable) {
            Log::Error("Can't deserialize config {0}\r\n: {1}", Engine::TextExcerpt::Of(request.text()),
                       problem.reason);
            continue;
        }
        if (!object) {
            Log::Error("[LegacyConfigManager] The downloaded config {0} is refused ({1}): {2}; the one in use stays",
                       configName, problem.reason, Engine::TextExcerpt::Of(request.text()));
            continue;
        }

        // A failed cache write ends the whole update: the record in memory stays, no event is
        // raised and the remaining configurations are not requested.
        if (!SaveConfigToCache(configName, encoded)) {
            _updateConfigsRoutine = {};
            co_return;
        }
        // Stored before the event so that a listener calling GetConfigRecord gets the new record.
        _configsRecords[configName] = ConfigRecord{std::move(object), type.type, encoded};
        ConfigUpdatedEvent.Raise(configName);
        // A listener may have destroyed the manager or started another update, so the test is
        // repeated before the loop uses members again.
        if (!current()) co_return;
    }
    // Reached only while this update is current, so it can't clear the handle of a newer one.
    _updateConfigsRoutine = {};
}

}  // namespace Kestrum::Config
