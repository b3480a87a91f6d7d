/*
 * Fetches experiment values over HTTP in a coroutine and keeps the integers of the last good
 * answer for lookups. Initialize comes before Fetch, which takes the throttle, key and features
 * from the options. A fetch checks address and throttle, sends, then checks transport, status and
 * shape in turn, and ends in one of its two callbacks. A failed fetch leaves the earlier values
 * and id in place.
 */
#include "services/experiments/ExperimentsClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Kestrum::Meta::Experiments {

using Engine::Log;

ExperimentsClient::ExperimentsClient(std::string address, Engine::WebRequestSettings request)
    : _address(std::move(address)), _request(request) {}

void ExperimentsClient::Initialize(Options options) { _options = std::move(options); }

Engine::Routine ExperimentsClient::Fetch(std::function<void()> onSuccess, std::function<void(int)> onFailure) {
    if (_address.empty()) {
        onFailure(NoAddressError);
        co_return;
    }
    const double now = Engine::Time::realtimeSinceStartup();
    // The time is stored before sending, so failed attempts count too: with an interval of 2
    // seconds, a fetch at 10.0 blocks one at 11.5 and allows one at 12.0. A throttled call does
    // not move the time.
    if (_lastFetchRealtime && now - *_lastFetchRealtime < _options.throttleIntervalSeconds) {
        onFailure(ThrottledError);
        co_return;
    }
    _lastFetchRealtime = now;

    const nlohmann::json body = {{"clientKey", _options.clientKey}, {"features", _options.clientFeatures}};
    auto request = Engine::WebRequest::Post(_address, body.dump());
    request.SetSettings(_request);
    request.Send();
    if (_options.logging) Log::Info("[ExperimentsClient] Fetching from {0}", _address);
    // Members are used again after this wait, so the client must outlive the routine.
    co_await request;

    // An error text that comes with a status of 400 or more is left to the next check, so the
    // caller receives the status itself, such as 404.
    if (request.responseCode() == 0 || (!request.error().empty() && request.responseCode() < 400)) {
        if (_options.logging) Log::Warning("[ExperimentsClient] {0}", request.error());
        onFailure(TransportError);
        co_return;
    }
    if (request.responseCode() < 200 || request.responseCode() >= 300) {
        onFailure(static_cast<int>(request.responseCode()));
        co_return;
    }
    auto answer = nlohmann::json::parse(request.text(), nullptr, false);
    auto values = answer.is_object() ? answer.find("values") : answer.end();
    if (!answer.is_object() || values == answer.end() || !values->is_object()) {
        onFailure(MalformedAnswerError);
        co_return;
    }
    std::map<std::string, std::int64_t> fetched;
    for (auto it = values->begin(); it != values->end(); ++it) {
        if (it->is_number_integer())
            fetched[it.key()] = it->get<std::int64_t>();
        else
            Log::Warning("[ExperimentsClient] {0} is not a whole number; it is left out", it.key());
    }
    // The map is replaced as a whole, so a key absent from this answer falls back to GetLong's
    // default even if an earlier fetch had it.
    _values = std::move(fetched);
    auto id = answer.find("id");
    _id = id != answer.end() && id->is_string() ? id->get<std::string>() : std::string();
    onSuccess();
}

std::int64_t ExperimentsClient::GetLong(const std::string& keyName, std::int64_t defaultValue) const {
    auto it = _values.find(keyName);
    return it == _values.end() ? defaultValue : it->second;
}

std::vector<std::string> ExperimentsClient::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

}  // namespace Kestrum::Meta::Experiments
