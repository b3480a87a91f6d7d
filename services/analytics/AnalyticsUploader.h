#pragma once
// Sends the stored batches to the collector, oldest first, one at a time: a POST of the batch's
// JSON lines ("application/x-ndjson"). Only an answer of 2xx removes the batch; any other answer,
// a time-out or no connection keeps it for a later try, after a delay that doubles with each
// failure up to a limit. The transfer runs on the web client's worker; Tick, once per frame on the
// main thread, only looks at the finished result, so a slow or dead collector costs a frame nothing.
#include <optional>

#include "engine/net/WebRequest.h"
#include "services/analytics/AnalyticsEventStore.h"
#include "services/analytics/AnalyticsSettings.h"

namespace Kestrum::Meta::Analytics {

class AnalyticsUploader {
public:
    AnalyticsUploader(AnalyticsEventStore& store, AnalyticsSettings settings);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// Advances by `realDeltaSeconds`: handles a finished upload and starts the next one when due.
    void Tick(float realDeltaSeconds);
    /// Sends what is stored at the next tick, even a batch that is not full (the app goes to the background).
    void FlushSoon();

    bool isUploading() const { return _request.has_value(); }
    int sentBatches() const { return _sentBatches; }
    int failedAttempts() const { return _failedAttempts; }

private:
    void Finish();

    AnalyticsEventStore& _store;
    AnalyticsSettings _settings;
    std::optional<Engine::WebRequest> _request;
    std::optional<AnalyticsEventStore::Batch> _batch;
    float _sinceLastAttempt = 0.0f;
    float _delay = 0.0f;
    bool _flushSoon = false;
    int _failuresInRow = 0;
    int _sentBatches = 0;
    int _failedAttempts = 0;
};

}  // namespace Kestrum::Meta::Analytics
