#pragma once
// Seams towards services that other areas of the game provide (sound,
// rank, seasonal event, internet check, remote configuration).
// Each seam is a small interface registered in ServicesProvider under its own type by the code
// that provides it; FindLink answers null, without a log line, while nothing is registered, and
// callers then go on as the game does when that service is absent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application/services/ServicesProvider.h"
#include "engine/core/Event.h"

namespace Kestrum::Infrastructure::Links {

/// The registered implementation of a seam, or null (quietly) while there is none.
template <class T>
T* FindLink() {
    return Services::ServicesProvider::HasService<T>() ? Services::ServicesProvider::GetService<T>() : nullptr;
}

/// Sound effects the building game plays; the values are those of the sound service's types.
enum class GameSound : std::int32_t {
    TakeBrick = 2,
    PasteBrick = 3,
    BrickFallType1 = 5,
    GetCoins = 6,
    TakeBrickError = 8
};

class ISoundLink {
public:
    virtual ~ISoundLink() = default;
    virtual void Play(GameSound sound, bool randomPitch, float volumeMultiplier, float pitchMultiplier) = 0;
};

/// Player rank and the seasonal event both count completed sets.
class IPlayerRankLink {
public:
    virtual ~IPlayerRankLink() = default;
    virtual void AddCompletedSet() = 0;
};

class IChristmasEventLink {
public:
    virtual ~IChristmasEventLink() = default;
    virtual void AddCompletedSet() = 0;
    /// The event storage's feature flag.
    virtual bool IsFeatureEnabled() = 0;
};

class IInternetLink {
public:
    virtual ~IInternetLink() = default;
    Engine::Event<bool> OnInternetStateChange;
    virtual bool IsInternetAvailable() const = 0;
    virtual bool IsAllowPlayOffline() const = 0;
};

class IRemoteConfigLink {
public:
    virtual ~IRemoteConfigLink() = default;
    /// The remote value of `key` as text, or nullopt when there is none.
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
};

}  // namespace Kestrum::Infrastructure::Links
