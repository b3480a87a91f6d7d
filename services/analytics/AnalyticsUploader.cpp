/*
 * Runs one upload at a time as a small state machine advanced by Tick. While _request is set Tick
 * only polls it; once it completes, Finish settles the batch and sets the delay before the next
 * try.
 */
#include "services/analytics/AnalyticsUploader.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

AnalyticsUploader::AnalyticsUploader(AnalyticsEventStore& store, AnalyticsSettings settings)
    : _store(store), _settings(std::move(settings)) {}

AnalyticsUploader::~AnalyticsUploader() {
    if (_request) _request->Abort();
}

void AnalyticsUploader::FlushSoon() { _flushSoon = true; }

void AnalyticsUploader::Finish() {
    const auto& request = *_request;
    const long status = request.responseCode();
    if (status >= 200 && status < 300) {
        _store.Remove(*_batch);
        ++_sentBatches;
        _failuresInRow = 0;
        _delay = 0.0f;  // the next batch may follow at once
    } else {
        ++_failedAttempts;
        ++_failuresInRow;
        // With the default settings the waits are 30, 60, 120 and 240 s, then 300 s, where the
        // limit cuts 480. Capping the shift at 16 keeps it within int however long the failures
        // last.
        _delay = std::min(_settings.maxRetryDelaySeconds,
                          _settings.uploadIntervalSeconds * static_cast<float>(1 << std::min(_failuresInRow - 1, 16)));
        Log::Warning(
            "[AnalyticsUploader] The collector did not take {0} events ({1}); they stay stored, next try in {2} s",
            _batch->events, request.error().empty() ? "HTTP " + std::to_string(status) : request.error(), _delay);
    }
    _request.reset();
    _batch.reset();
    _sinceLastAttempt = 0.0f;
}

void AnalyticsUploader::Tick(float realDeltaSeconds) {
    if (_settings.collectorAddress.empty() || !_store.isOpen()) return;
    if (_request) {
        // Returning here leaves _flushSoon set, so a flush asked for during an upload is acted on
        // afterwards.
        if (!_request->IsCompleted()) return;
        Finish();
    }
    _sinceLastAttempt += realDeltaSeconds;
    if (_sinceLastAttempt < _delay && !(_flushSoon && _failuresInRow == 0)) return;

    // The open file is closed early only when no closed batch is waiting.
    if (_store.batchCount() == 0 && _store.openEvents() > 0 &&
        (_flushSoon || _sinceLastAttempt >= _settings.uploadIntervalSeconds))
        _store.Seal();
    _flushSoon = false;
    _batch = _store.OldestBatch();
    if (!_batch) return;

    auto request = Engine::WebRequest::Post(_settings.collectorAddress, _batch->text, "application/x-ndjson");
    request.SetSettings(_settings.request);
    request.Send();
    _request = request;
}

}  // namespace Kestrum::Meta::Analytics
