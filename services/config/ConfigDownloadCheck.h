#pragma once
// Whether a downloaded configuration may replace the one in use and reach the cache: the text must
// be an object that is recognisably this configuration (one of its members at least) and the
// numbers it sets must lie in their ranges. Any JSON object reads as any record (missing members
// keep their defaults), so without this a stray answer would silently become every configuration.
//
//   return ConfigDownloadCheck(json).Shape({"inputType", "enableAutoHelp"}).Range("inputType", 1, 3).Problem();
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/serialization/Json.h"

namespace Kestrum::Config {

class ConfigDownloadCheck {
public:
    explicit ConfigDownloadCheck(const Infrastructure::Serialization::Json& json) : _json(json) {}

    /// An object holding at least one of `members`.
    ConfigDownloadCheck& Shape(std::initializer_list<std::string_view> members);
    /// When `member` is there: a number from `min` to `max`.
    ConfigDownloadCheck& Range(const char* member, double min, double max);
    /// Every number among the values of the object `member`, when it is there.
    ConfigDownloadCheck& RangeOfValues(const char* member, double min, double max);
    /// Records a problem found by the caller (the first one counts).
    ConfigDownloadCheck& Fail(std::string problem);

    /// The first problem found, if any.
    const std::optional<std::string>& Problem() const { return _problem; }

private:
    bool CheckNumber(const Infrastructure::Serialization::Json& value, const std::string& name, double min, double max);

    const Infrastructure::Serialization::Json& _json;
    std::optional<std::string> _problem;
};

}  // namespace Kestrum::Config
