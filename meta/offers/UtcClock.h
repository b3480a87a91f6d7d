#pragma once
// The current UTC time from the device clock (which tests can move), and its ISO 8601 text.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/values/DateTime.h"

namespace Kestrum::Meta::Offers {

struct UtcClock {
    static Infrastructure::Values::DateTime Now();
    /// "2026-12-25T09:15:00.0000000Z".
    static std::string ToIsoText(const Infrastructure::Values::DateTime& time);
    /// Reads "yyyy-mm-ddThh:mm:ss[.fraction]Z"; none for anything else.
    static std::optional<Infrastructure::Values::DateTime> FromIsoText(std::string_view text);
};

}  // namespace Kestrum::Meta::Offers
