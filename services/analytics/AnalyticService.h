#pragma once
// The game's single entry point for analytics events: converts the parameters to the back end's
// kinds and logs the event. Analytics never stops the game: every failure is logged and swallowed.
#include <memory>
#include <string>

#include "services/analytics/AnalyticsRecorder.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::Meta::Analytics {

class AnalyticService final : public IAnalyticService {
public:
    /// The plain preference that marks an installation whose installer event was sent.
    static constexpr const char* InstallerNameKey = "InstallerName";

    /// Events go to `recorder`; without one they are dropped.
    explicit AnalyticService(std::shared_ptr<AnalyticsRecorder> recorder);

    void SendCustomData(const std::string& eventName, const AnalyticParameters& parameters) override;
    /// An event without parameters.
    void SendCustomData(const std::string& eventName) { SendCustomData(eventName, {}); }

    /// Sends "InstallerName" with the installing store and the version, once per installation.
    void SendInstallerEvent();

    /// The parameters in the back end's kinds: texts, integers and floating-point numbers as they
    /// are, booleans as the text True or False.
    static std::vector<AnalyticsRecorder::Parameter> Convert(const AnalyticParameters& parameters);

private:
    std::shared_ptr<AnalyticsRecorder> _recorder;
};

}  // namespace Kestrum::Meta::Analytics
