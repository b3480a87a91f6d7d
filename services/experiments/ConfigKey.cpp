/*
 * Turns an experiment key into the text that also names its preference entry, so changing a
 * returned name cuts off values already recorded.
 */
#include "services/experiments/ConfigKey.h"

namespace Kestrum::Meta::Experiments {

std::string ToString(ConfigKey key) {
    switch (key) {
        case ConfigKey::TelvarEnabled: return "TelvarEnabled";
        case ConfigKey::AB_More_inter: return "AB_More_inter";
        case ConfigKey::AB_Remove_type: return "AB_Remove_type";
        case ConfigKey::AB_Force_play: return "AB_Force_play";
    }
    // A number outside the enumerators, such as 7, becomes "7".
    return std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace Kestrum::Meta::Experiments
