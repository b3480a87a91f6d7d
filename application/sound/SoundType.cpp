/*
 * Maps sound types to their names and back, with the switch in ToString as the single name table
 * for both directions.
 */
#include "application/sound/SoundType.h"

namespace Kestrum::Infrastructure::Sound {

std::string ToString(SoundType type) {
    switch (type) {
        case SoundType::ButtonClickType1: return "ButtonClickType1";
        case SoundType::ButtonClickType2: return "ButtonClickType2";
        case SoundType::TakeBrick: return "TakeBrick";
        case SoundType::PasteBrick: return "PasteBrick";
        case SoundType::DropBrickType1: return "DropBrickType1";
        case SoundType::BrickFallType1: return "BrickFallType1";
        case SoundType::GetCoins: return "GetCoins";
        case SoundType::EndGameConfetti: return "EndGameConfetti";
        case SoundType::TakeBrickError: return "TakeBrickError";
    }
    // Reached only by a value outside the enum, for example 42, which becomes "42".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<SoundType> ParseSoundType(std::string_view name) {
    // Matching is exact and case-sensitive: "getcoins" finds nothing. A new type needs both a case
    // above and a place in AllSoundTypes to be parsed.
    for (SoundType type : AllSoundTypes)
        if (ToString(type) == name) return type;
    return std::nullopt;
}

}  // namespace Kestrum::Infrastructure::Sound
