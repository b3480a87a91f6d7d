/*
 * Collects the first reason to refuse a parsed configuration through a chain of calls that each
 * return the same object. Once a problem is recorded, the range checks do nothing more and later
 * problems are dropped, so the order of the chain decides which one is reported. The JSON is held
 * by reference and must outlive the checks.
 */
#include "services/config/ConfigDownloadCheck.h"

#include <cmath>

#include "engine/core/Format.h"

namespace Kestrum::Config {

using Infrastructure::Serialization::Json;

ConfigDownloadCheck& ConfigDownloadCheck::Fail(std::string problem) {
    if (!_problem) _problem = std::move(problem);
    return *this;
}

ConfigDownloadCheck& ConfigDownloadCheck::Shape(std::initializer_list<std::string_view> members) {
    if (!_json.is_object()) return Fail("it is not a JSON object");
    for (std::string_view member : members)
        if (_json.contains(member)) return *this;
    return Fail("it has none of this configuration's members");
}

bool ConfigDownloadCheck::CheckNumber(const Json& value, const std::string& name, double min, double max) {
    if (!value.is_number()) {
        Fail(Engine::Format("\"{0}\" is not a number", name));
        return false;
    }
    const double number = value.get<double>();
    // NaN compares false with both bounds and would pass them, so finiteness is tested as well.
    // Both bounds are allowed values.
    if (!std::isfinite(number) || number < min || number > max) {
        Fail(Engine::Format("\"{0}\" is {1}, outside {2} to {3}", name, value.dump(), min, max));
        return false;
    }
    return true;
}

ConfigDownloadCheck& ConfigDownloadCheck::Range(const char* member, double min, double max) {
    if (_problem || !_json.is_object()) return *this;
    auto found = _json.find(member);
    // An absent or null member is no problem, because reading the record then keeps its default.
    if (found != _json.end() && !found->is_null()) CheckNumber(*found, member, min, max);
    return *this;
}

ConfigDownloadCheck& ConfigDownloadCheck::RangeOfValues(const char* member, double min, double max) {
    if (_problem || !_json.is_object()) return *this;
    auto found = _json.find(member);
    if (found == _json.end() || !found->is_object()) return *this;
    // The problem names the entry as member.key, and the first bad entry ends the loop.
    for (const auto& [key, value] : found->items())
        if (!CheckNumber(value, std::string(member) + "." + key, min, max)) break;
    return *this;
}

}  // namespace Kestrum::Config
