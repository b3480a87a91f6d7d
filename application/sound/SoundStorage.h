#pragma once
// Which clips each sound type plays: built-in configuration "ScriptableConfigs/SoundStorage",
// {"_sounds": [{"type": "GetCoins", "settingsRandom": [{"audioClip": "Sounds/Coins1", "volume": 0.7}]}]}
// ("type" is the type's name or number).
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "application/sound/AudioTypes.h"
#include "application/sound/SoundType.h"
#include "engine/core/RandomSeeds.h"

namespace Kestrum::Infrastructure::Sound {

struct SoundSettings {
    std::shared_ptr<AudioClip> audioClip;
    float volume = 1.0f;
};

struct SoundTypeEntry {
    SoundType type = SoundType::ButtonClickType1;
    /// The alternatives; one is picked at random for each play.
    std::vector<SoundSettings> settingsRandom;
};

class SoundStorage {
public:
    static constexpr const char* ResourcePath = "ScriptableConfigs/SoundStorage";

    explicit SoundStorage(std::vector<SoundTypeEntry> sounds) : _sounds(std::move(sounds)) {}

    /// One of the type's alternatives, uniformly at random; null when the type has none.
    const SoundSettings* GetSettings(SoundType type);
    /// Type to alternatives, built on first use; a type listed twice keeps its first entry.
    const std::map<SoundType, std::vector<SoundSettings>>& TypeToSound();

    /// The shipped asset: clips are loaded from their resources; one that is missing is left out
    /// with an error line. Null (with an error line) when the asset is missing or broken.
    static std::shared_ptr<SoundStorage> Load(std::string_view resourcePath = ResourcePath);

private:
    std::vector<SoundTypeEntry> _sounds;
    std::optional<std::map<SoundType, std::vector<SoundSettings>>> _typeToSound;
    std::minstd_rand _random{Engine::RandomSeeds::Next("SoundStorage")};
};

}  // namespace Kestrum::Infrastructure::Sound
