#pragma once
// The stored cooldown end times: offer id -> UTC ISO 8601 text.
#include <map>
#include <string>

#include "persistence/serialization/Json.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Meta::Offers {

struct CooldownEntries {
    std::map<std::string, Infrastructure::Values::DateTime> Ends;
};

void to_json(Infrastructure::Serialization::Json& json, const CooldownEntries& entries);
/// An entry whose value is not a UTC ISO 8601 text is logged and dropped.
void from_json(const Infrastructure::Serialization::Json& json, CooldownEntries& entries);

}  // namespace Kestrum::Meta::Offers
