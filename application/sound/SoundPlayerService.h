#pragma once
// Every short sound effect of the game: a random clip of the asked type on a pooled audio source,
// at the player's sound volume, with an optional random pitch and a cap on copies of one type
// sounding at once. Keeps the ambient source at the player's music volume. Lives for the whole run.
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "application/assets/ObjectPool.h"
#include "application/settings/SettingsManager.h"
#include "application/sound/AudioSourcePoolObject.h"
#include "application/sound/AudioTypes.h"
#include "application/sound/SoundStorage.h"
#include "engine/core/RandomSeeds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Kestrum::Infrastructure::Sound {

class SoundPlayerService final : public Engine::Component {
public:
    /// More than this many copies of one type sounding at once: further requests are dropped.
    static constexpr int DuplicateSoundLimit = 10;
    static constexpr int InitialPoolSize = 10;

    /// The object the pool copies: it carries an AudioSourcePoolObject and an audio source.
    std::shared_ptr<const Engine::Template> _poolObjectTemplate;
    /// The ambient player's source: its volume follows the music volume.
    Engine::Ref<Sound::AudioSource> _ambientAudioSource;

    /// Keeps both, survives scene changes, fills the pool and follows the music volume.
    void Initialize(std::shared_ptr<SoundStorage> soundStorage, Settings::SettingsManager* settingsManager);
    /// Plays one sound of `soundType`; the random pitch (0.8 to 1.2) replaces `pitchMultiplier`.
    void Play(SoundType soundType, bool randomPitch = true, float volumeMultiplier = 1.0f,
              float pitchMultiplier = 1.0f);
    /// Silences (or unsilences) every effect source and the ambient source, playing ones included.
    void Mute(bool mute);

    bool isMuted() const { return _mute; }
    /// Copies of `type` sounding now.
    int PlayingCount(SoundType type) const;
    /// Pooled objects made so far.
    std::size_t PoolSize() const { return _pool ? _pool->Count() : 0; }

    /// A pooled-object template with a silent-capable audio source, for scenes that build the service.
    static std::shared_ptr<const Engine::Template> DefaultPoolObjectTemplate();

    void OnDestroy() override;

private:
    Engine::Routine ReleaseWhenStopped(AudioSourcePoolObject* pooled, SoundType type);
    void ApplyMusicVolume();

    bool _mute = false;
    std::shared_ptr<SoundStorage> _soundStorage;
    Settings::SettingsManager* _settingsManager = nullptr;
    std::unique_ptr<Assets::ObjectPool<AudioSourcePoolObject>> _pool;
    std::map<SoundType, std::vector<Engine::Ref<Sound::AudioSource>>> _playingSources;
    Engine::SubscriptionId _musicVolumeSubscription = 0;
    std::minstd_rand _random{Engine::RandomSeeds::Next("SoundPlayerService")};
};

}  // namespace Kestrum::Infrastructure::Sound
