#pragma once
// The game's own analytics back end: named events with text, integer and floating-point
// parameters, each kept as one JSON line in the data directory's "Analytics" folder,
//   {"event":"Start_model","time":1714000000123,"params":{"Name":"Duck","Number":1}}
// ("time" in Unix milliseconds), and uploaded in batches when a collector is set. Logging an event
// formats one line and writes it through; it never waits for the network.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/analytics/AnalyticsEventStore.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/AnalyticsUploader.h"

namespace Kestrum::Meta::Analytics {

class AnalyticsRecorder {
public:
    using ParameterValue = std::variant<std::string, std::int64_t, double>;
    using Parameter = std::pair<std::string, ParameterValue>;

    static constexpr const char* Available = "available";

    /// The analytics folder of the data directory.
    static std::filesystem::path DefaultDirectory();

    explicit AnalyticsRecorder(AnalyticsSettings settings, std::filesystem::path directory = DefaultDirectory());

    /// Prepares the folder; answers "available", or what stands in the way.
    std::string CheckAndFixDependencies();
    /// Events are kept only while collection is on (off at first).
    void SetCollectionEnabled(bool enabled) { _collectionEnabled = enabled; }
    bool isCollectionEnabled() const { return _collectionEnabled; }

    /// Keeps one event; dropped while collection is off. False when it was not kept.
    bool LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    /// The event's JSON line.
    static std::string FormatEvent(std::string_view name, std::int64_t unixMilliseconds,
                                   const std::vector<Parameter>& parameters);

    /// Once per frame on the main thread: drives the upload.
    void Tick(float realDeltaSeconds) { _uploader.Tick(realDeltaSeconds); }
    /// Starts sending what is stored now, a batch that is not full too (the app goes to the background).
    void Flush() {
        _uploader.FlushSoon();
        _uploader.Tick(0.0f);
    }

    AnalyticsEventStore& store() { return _store; }
    const AnalyticsUploader& uploader() const { return _uploader; }
    const AnalyticsSettings& settings() const { return _settings; }

private:
    AnalyticsSettings _settings;
    AnalyticsEventStore _store;
    AnalyticsUploader _uploader;
    bool _collectionEnabled = false;
};

}  // namespace Kestrum::Meta::Analytics
