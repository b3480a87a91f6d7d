#pragma once
// Starts the experiments on the start scene's long-lived object: fixes this run's values, then
// fetches the device's values once and records them for the next runs.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/experiments/ExperimentsClient.h"
#include "services/experiments/ExperimentsConfig.h"

namespace Kestrum::Meta::Experiments {

class ExperimentsController final : public Engine::Component {
public:
    /// Identifies the game to the experiment service.
    std::string _clientKey = "kestrum-bricks-ab1";
    /// The table it drives; the object's own ExperimentsConfig when left empty.
    Engine::Ref<ExperimentsConfig> _experimentsConfig;
    /// The experiment service's address; from the remote configuration settings when left empty.
    std::string _address;

    /// Raised after fetched values have been recorded.
    static inline Engine::Event<> OnLoaded;

    void Start() override;

    const ExperimentsClient* client() const { return _client.get(); }

private:
    std::unique_ptr<ExperimentsClient> _client;
};

}  // namespace Kestrum::Meta::Experiments
