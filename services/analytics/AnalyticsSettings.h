#pragma once
// How analytics events are kept and uploaded. Read from the built-in resource "Settings/Analytics":
//   {"collectorAddress": "", "batchEvents": 100, "uploadIntervalSeconds": 30,
//    "maxStoredKilobytes": 4096, "connectTimeoutSeconds": 10, "timeoutSeconds": 30}
// The environment variable KESTRUM_ANALYTICS_COLLECTOR, when set, replaces the collector address.
// An empty collector address keeps every event in the data directory only.
#include <cstddef>
#include <string>

#include "engine/net/WebRequest.h"

namespace Kestrum::Meta::Analytics {

struct AnalyticsSettings {
    /// The full address batches are posted to; empty: no upload.
    std::string collectorAddress;
    /// Events per batch: a file of the store is closed and sent when it holds this many.
    int batchEvents = 100;
    /// Seconds after which a batch that is not full is sent anyway; also the first retry delay.
    float uploadIntervalSeconds = 30.0f;
    /// Longest wait between retries while the collector keeps failing.
    float maxRetryDelaySeconds = 300.0f;
    /// Bound of all stored events; the oldest batches go first when it is passed.
    std::size_t maxStoredBytes = 4u * 1024u * 1024u;
    /// Longest line kept; a longer event is dropped with an error line.
    std::size_t maxEventBytes = 8u * 1024u;
    Engine::WebRequestSettings request{};

    static AnalyticsSettings Load();
};

}  // namespace Kestrum::Meta::Analytics
