/*
 * Serves configuration texts from two layers: activated values, from the cache file or the server,
 * and shipped defaults beneath them. InitAsync loads the defaults, then the cached copy, then
 * starts a routine that fetches a newer document. Cached and fetched values pass the same checks
 * in AcceptValues, and a failed fetch leaves the activated layer as it was. A shared flag tells
 * the routine whether the service still exists when the request ends.
 */
#include "services/remoteconfig/RemoteConfigService.h"

#include <chrono>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/DataFile.h"
#include "engine/resources/Resources.h"
#include "services/config/AdvertisementConfig.h"
#include "services/remoteconfig/RemoteConfigKeys.h"

namespace Kestrum::Meta::RemoteConfig {

using Engine::Log;

namespace {

std::string UtcText(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string ToString(ValueSource source) {
    switch (source) {
        case ValueSource::Static: return "Static";
        case ValueSource::Default: return "Default";
        case ValueSource::Remote: return "Remote";
        case ValueSource::Cached: return "Cached";
    }
    return "Static";
}

RemoteConfigService::RemoteConfigService(Infrastructure::Time::IScheduler* scheduler, RemoteConfigSettings settings)
    : _scheduler(scheduler), _settings(std::move(settings)) {
    // The advertisement record is ours to read; the other readers set their checks from above.
    SetValidator("AdsConfigs", [](const std::string& text, std::string& error) {
        // AcceptValues doesn't catch exceptions, so a failed parse must come back as false with a
        // message. The parsed record is thrown away; only the text is kept.
        try {
            (void)Infrastructure::Serialization::Json::parse(text).get<Config::AdvertisementConfig>();
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
}

RemoteConfigService::~RemoteConfigService() {
    *_alive = false;
    // The flag is already false here, so a routine that resumes after this leaves without touching
    // the destroyed service.
    if (_request) _request->Abort();
}

std::filesystem::path RemoteConfigService::CacheFile() {
    return Engine::Application::persistentDataPath() / "RemoteConfig" / "last-good.json";
}

void RemoteConfigService::SetValidator(const std::string& key, Validator validator) {
    // Replaces any validator already set for the key, the constructor's one for AdsConfigs
    // included. Values accepted earlier are not checked again.
    _validators[key] = std::move(validator);
}

void RemoteConfigService::SetDefaults() {
    _defaults.clear();
    for (const auto& entry : RemoteConfigKeys) {
        // A missing resource costs only its own key: that key answers with empty text and Static
        // unless an activated value covers it.
        if (auto text = Engine::Resources::LoadText(entry.defaultResource))
            _defaults[entry.key] = std::move(*text);
        else
            Log::Error("[RemoteConfigService] The default of {0} ({1}) is missing", entry.key, entry.defaultResource);
    }
}

// `values` must be a JSON object, which both callers check first, because asking an array's
// iterator for a key throws.
std::map<std::string, std::string> RemoteConfigService::AcceptValues(const nlohmann::json& values,
                                                                     const std::string& source) const {
    std::map<std::string, std::string> accepted;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& key = it.key();
        std::string text;
        // Both {"a":1} and a string holding that same text are taken, and both end up as text. The
        // number 5, the list [1] and the string "5" are refused; a string that doesn't parse gives
        // a discarded value, which is no object either.
        if (it->is_object()) {
            text = it->dump();
        } else if (it->is_string() && nlohmann::json::parse(it->get<std::string>(), nullptr, false).is_object()) {
            text = it->get<std::string>();
        } else {
            Log::Warning("[RemoteConfigService] {0} from {1} is not a JSON document; it keeps its default", key,
                         source);
            continue;
        }
        // Keys without a validator, even ones missing from RemoteConfigKeys, need only be JSON
        // objects.
        if (auto validator = _validators.find(key); validator != _validators.end()) {
            std::string error;
            if (!validator->second(text, error)) {
                Log::Warning("[RemoteConfigService] {0} from {1} can't be read ({2}); it keeps its default", key,
                             source, error);
                continue;
            }
        }
        accepted[key] = std::move(text);
    }
    return accepted;
}

void RemoteConfigService::LoadLastGoodCopy() {
    auto text = Engine::DataFile::Read(CacheFile());
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    auto values = json.is_object() ? json.find("values") : json.end();
    auto time = json.is_object() ? json.find("fetchTime") : json.end();
    // Parsing here doesn't throw, so a damaged file shows up as a non-object. The tests run in
    // this order so that `values` is dereferenced only once it is known to point at a member.
    if (!json.is_object() || values == json.end() || !values->is_object()) {
        Log::Error("[RemoteConfigService] The last good copy {0} is broken; it is not used", CacheFile().string());
        return;
    }
    // The file's values face this run's validators again, so a text accepted by an earlier run can
    // still be refused now.
    _activated = AcceptValues(*values, "the last good copy");
    _activatedSource = ValueSource::Cached;
    // A copy without a whole-number time is still used; its time counts as 0.
    _lastFetchTime = time != json.end() && time->is_number_integer() ? time->get<std::int64_t>() : 0;
    Log::Info("[RemoteConfigService] The last good copy of {0} fetched at {1} is in force", _activated.size(),
              UtcText(_lastFetchTime));
}

void RemoteConfigService::SaveLastGoodCopy() const {
    nlohmann::json values = nlohmann::json::object();
    // This parse can't throw: each activated text has already passed AcceptValues as a JSON
    // object.
    for (const auto& [key, text] : _activated) values[key] = nlohmann::json::parse(text);
    const nlohmann::json document = {{"fetchTime", _lastFetchTime}, {"values", values}};
    std::string error;
    if (!Engine::DataFile::WriteAtomically(CacheFile(), document.dump(), error))
        Log::Error("[RemoteConfigService] The last good copy can't be kept: {0}", error);
}

Engine::Task<bool> RemoteConfigService::InitAsync() {
    Log::Info("[RemoteConfigService] Initialisation starts");
    SetDefaults();
    Engine::Task<bool> result;
    // Returns before the cached copy is loaded, so values fetched in earlier runs don't outlive
    // the removal of the address.
    if (_settings.address.empty()) {
        Log::Info("[RemoteConfigService] No remote configuration address is set; the shipped defaults are used");
        result.SetResult(false);
        return result;
    }
    // Loaded before the fetch starts, so GetConfigValue can already serve these values while the
    // request runs and after it fails.
    LoadLastGoodCopy();
    if (!_scheduler) {
        Log::Error("[RemoteConfigService] Fetch failed: no scheduler runs the fetch");
        result.SetResult(false);
        return result;
    }
    _scheduler->StartRoutine(FetchRoutine(result, _alive));
    return result;
}

// `alive` is a shared pointer taken by value, so the flag outlasts the service while the routine
// is suspended. After the await, no member may be touched until the flag has been read as true.
Engine::Routine RemoteConfigService::FetchRoutine(Engine::Task<bool> result, std::shared_ptr<bool> alive) {
    // The cache expiration is zero: every start asks the server.
    auto request = Engine::WebRequest::Get(_settings.address);
    request.SetSettings(_settings.request);
    // Kept as a member so that the destructor can abort a request still under way.
    _request = request;
    request.Send();
    co_await request;
    if (!*alive) {
        result.SetResult(false);
        co_return;
    }
    _request.reset();

    // No answer, or one cut short (a lost connection, a body over the size cap).
    if (request.responseCode() == 0 || (!request.error().empty() && request.responseCode() < 400)) {
        Log::Error("[RemoteConfigService] Fetch failed: {0}", request.error());
        result.SetResult(false);
        co_return;
    }
    // A 404 arrives here even with an error text, since the test above takes only codes below 400.
    // Any 2xx goes on, so an empty 204 is turned down by the JSON check below.
    if (request.responseCode() < 200 || request.responseCode() >= 300) {
        Log::Warning("[RemoteConfigService] Fetch status failed: {0}",
                     request.error().empty() ? "HTTP " + std::to_string(request.responseCode()) : request.error());
        result.SetResult(false);
        co_return;
    }
    auto document = nlohmann::json::parse(request.text(), nullptr, false);
    if (!document.is_object()) {
        Log::Error("[RemoteConfigService] Activate failed: the answer of {0} is not a JSON object", _settings.address);
        result.SetResult(false);
        co_return;
    }
    // Replaces the whole map rather than merging. If the cache held lobby_config and the new
    // answer lacks it or sends it broken, that key drops to its shipped default, not to the cached
    // text.
    _activated = AcceptValues(document, "the server");
    _activatedSource = ValueSource::Remote;
    // Set before the save, which writes this time into the file.
    _lastFetchTime = NowUnixSeconds();
    SaveLastGoodCopy();
    Log::Info("[RemoteConfigService] Remote data loaded. Last fetch time: {0}", UtcText(_lastFetchTime));
    // Completed last, so whoever waits on the task finds the new values in force. True means that
    // a JSON object arrived, even if its values were refused.
    result.SetResult(true);
}

// The choice is made key by key: with only models_config_v1 activated, AdsConfigs still comes from
// the defaults. An unknown key gives empty text marked Static.
RemoteConfigValue RemoteConfigService::GetConfigValue(const std::string& key) const {
    if (auto it = _activated.find(key); it != _activated.end()) return {it->second, _activatedSource};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

std::optional<std::string> RemoteConfigService::GetString(const std::string& key) {
    RemoteConfigValue value = GetConfigValue(key);
    // Absence is judged by the source, not the text, so an empty default still counts as a value.
    if (value.Source == ValueSource::Static) return std::nullopt;
    return std::move(value.StringValue);
}

}  // namespace Kestrum::Meta::RemoteConfig
