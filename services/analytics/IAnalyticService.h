#pragma once
// The single entry point for the game's analytics events.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Kestrum::Meta::Analytics {

/// A parameter value: text, integer, floating-point or boolean.
using AnalyticValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticParameters = std::map<std::string, AnalyticValue>;

class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;
    virtual void SendCustomData(const std::string& eventName, const AnalyticParameters& parameters) = 0;
};

}  // namespace Kestrum::Meta::Analytics
