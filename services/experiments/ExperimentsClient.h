#pragma once
// The client of the experiment service: it asks the configured address for this device's integer
// values with a POST of {"clientKey": "...", "features": {"<name>": "<value>", ...}} and reads the
// answer {"id": "<assignment id>", "values": {"<key name>": <integer>, ...}}. Values of another
// kind are left out with a warning. Fetched values take effect at once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

namespace Kestrum::Meta::Experiments {

class ExperimentsClient {
public:
    /// Failure codes besides HTTP statuses.
    static constexpr int NoAddressError = -1;
    static constexpr int TransportError = -2;
    static constexpr int ThrottledError = -3;
    static constexpr int MalformedAnswerError = -4;

    struct Options {
        std::string clientKey;
        bool logging = false;
        /// Seconds that must pass between two fetches.
        float throttleIntervalSeconds = 0.0f;
        std::map<std::string, std::string> clientFeatures;
    };

    ExperimentsClient(std::string address, Engine::WebRequestSettings request);
    void Initialize(Options options);

    /// A routine that fetches once and then calls `onSuccess` or `onFailure(errorCode)`.
    Engine::Routine Fetch(std::function<void()> onSuccess, std::function<void(int)> onFailure);

    /// The fetched value of `keyName`, else `defaultValue`.
    std::int64_t GetLong(const std::string& keyName, std::int64_t defaultValue) const;
    /// The assignment id of the last fetch; empty before one.
    const std::string& id() const { return _id; }
    std::vector<std::string> Keys() const;

private:
    std::string _address;
    Engine::WebRequestSettings _request;
    Options _options;
    std::map<std::string, std::int64_t> _values;
    std::string _id;
    std::optional<double> _lastFetchRealtime;
};

}  // namespace Kestrum::Meta::Experiments
