/*
 * Starts the experiments: the recorded values are loaded for this run, then a client is created
 * and its fetch runs as a routine. On success the answer goes to ExperimentsConfig::SetValues and
 * OnLoaded is raised. On failure there is only a log line, so listeners of OnLoaded hear nothing.
 */
#include "services/experiments/ExperimentsController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/remoteconfig/RemoteConfigSettings.h"

namespace Kestrum::Meta::Experiments {

using Engine::Log;

void ExperimentsController::Start() {
    if (!_experimentsConfig) _experimentsConfig = GetComponent<ExperimentsConfig>();
    if (!_experimentsConfig) {
        Log::Error("[ExperimentsController] No ExperimentsConfig to drive; experiments are off");
        return;
    }
    // Done before the fetch, so GetValue can answer while the request is under way or when no
    // service is set.
    _experimentsConfig->SetDefaultConfig();

    auto settings = RemoteConfig::RemoteConfigSettings::Load();
    // An address set on this component wins over the one in the loaded settings.
    if (!_address.empty()) settings.experimentsAddress = _address;
    _client = std::make_unique<ExperimentsClient>(settings.experimentsAddress, settings.request);
    _client->Initialize({_clientKey, true, 2.0f, {{"isNight", "true"}}});

    // The config is tested before use because it may be gone when the answer arrives; the client
    // is a plain pointer into _client, which must stay alive while the routine runs.
    Engine::Ref<ExperimentsConfig> config = _experimentsConfig;
    ExperimentsClient* client = _client.get();
    StartRoutine(_client->Fetch(
        [config, client] {
            std::string keys;
            for (const auto& key : client->Keys()) keys += (keys.empty() ? "" : ", ") + key;
            Log::Info("[ExperimentsController] Experiments fetched, id {0}, keys: {1}", client->id(), keys);
            if (config) config->SetValues(*client);
            OnLoaded.Raise();
        },
        [](int errorCode) {
            if (errorCode == ExperimentsClient::NoAddressError)
                Log::Info("[ExperimentsController] No experiment service is set; the recorded values stay");
            else
                Log::Error("[ExperimentsController] Experiments fetch failed with error code {0}", errorCode);
        }));
    Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Kestrum::Meta::Experiments
