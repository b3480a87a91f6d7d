#pragma once
// The kinds of short sound effects the game asks for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Infrastructure::Sound {

enum class SoundType : std::int32_t {
    ButtonClickType1 = 0,
    ButtonClickType2 = 1,
    TakeBrick = 2,
    PasteBrick = 3,
    DropBrickType1 = 4,
    BrickFallType1 = 5,
    GetCoins = 6,
    EndGameConfetti = 7,
    TakeBrickError = 8,
};

inline constexpr SoundType AllSoundTypes[] = {
    SoundType::ButtonClickType1, SoundType::ButtonClickType2, SoundType::TakeBrick,
    SoundType::PasteBrick,       SoundType::DropBrickType1,   SoundType::BrickFallType1,
    SoundType::GetCoins,         SoundType::EndGameConfetti,  SoundType::TakeBrickError,
};

std::string ToString(SoundType type);
/// A member's name; nullopt for anything else.
std::optional<SoundType> ParseSoundType(std::string_view name);

}  // namespace Kestrum::Infrastructure::Sound
