#pragma once
// The JSON tree of stored and configured records. Members keep their written order, as records
// are written in declaration order and stored forms depend on it.
#include <nlohmann/json.hpp>

namespace Kestrum::Infrastructure::Serialization {

using Json = nlohmann::ordered_json;

}  // namespace Kestrum::Infrastructure::Serialization
