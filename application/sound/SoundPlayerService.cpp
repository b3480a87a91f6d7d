/*
 * Plays short effects on pooled audio sources. Play checks the cap and the clip, takes a pooled
 * object, sets up its source and records it under its type; a routine then watches that source
 * and, once it stops, returns the object and removes the record. Those records are what the cap
 * counts. Initialize must come first, since it creates the pool and ties the ambient source to the
 * music volume.
 */
#include "application/sound/SoundPlayerService.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Sound {

void SoundPlayerService::Initialize(std::shared_ptr<SoundStorage> soundStorage,
                                    Settings::SettingsManager* settingsManager) {
    Engine::DontDestroyOnLoad(gameObject());
    _soundStorage = std::move(soundStorage);
    _settingsManager = settingsManager;
    // A template assigned beforehand is kept; the pool needs one either way, as it is dereferenced
    // next.
    if (!_poolObjectTemplate) _poolObjectTemplate = DefaultPoolObjectTemplate();
    _pool = std::make_unique<Assets::ObjectPool<AudioSourcePoolObject>>(*_poolObjectTemplate, InitialPoolSize,
                                                                        &transform());
    if (!_soundStorage) Engine::Log::Error("[SoundPlayerService] No sound storage: effects stay silent");
    if (_settingsManager) {
        // Applied once by hand because the subscription reports only later changes. An ambient
        // source assigned after this point keeps its own volume until the next change.
        ApplyMusicVolume();
        _musicVolumeSubscription = _settingsManager->MusicVolume.ChangedEvent.Subscribe([this] { ApplyMusicVolume(); });
    }
}

void SoundPlayerService::ApplyMusicVolume() {
    if (_ambientAudioSource && _settingsManager) _ambientAudioSource->SetVolume(_settingsManager->MusicVolume.Value());
}

int SoundPlayerService::PlayingCount(SoundType type) const {
    auto it = _playingSources.find(type);
    return it == _playingSources.end() ? 0 : static_cast<int>(it->second.size());
}

void SoundPlayerService::Play(SoundType soundType, bool randomPitch, float volumeMultiplier, float pitchMultiplier) {
    if (!_pool) return;
    // The comparison is strict: with 10 copies recorded an eleventh still starts, and with 11 the
    // request is dropped.
    if (PlayingCount(soundType) > DuplicateSoundLimit) return;
    // Looked up before a pooled object is taken, so that a type without clips never grows the pool.
    const SoundSettings* settings = _soundStorage ? _soundStorage->GetSettings(soundType) : nullptr;
    if (!settings) return;

    AudioSourcePoolObject* pooled = _pool->Get();
    Sound::AudioSource* source = pooled ? pooled->AudioSource() : nullptr;
    if (!source) {
        _pool->Release(pooled);
        return;
    }
    // Mute reaches only the objects the pool holds at that moment, so the current state is set
    // again on each use.
    source->SetMute(_mute);
    const float pitch = randomPitch ? std::uniform_real_distribution<float>(0.8f, 1.2f)(_random) : pitchMultiplier;
    const float soundVolume = _settingsManager ? _settingsManager->SoundVolume.Value() : 1.0f;
    source->SetLoop(false);
    source->SetClip(settings->audioClip);
    source->SetPitch(pitch);
    // The three factors multiply: a player volume of 0.5, a clip volume of 0.8 and a multiplier of
    // 1 give 0.4.
    source->SetVolume(soundVolume * settings->volume * volumeMultiplier);
    source->Play();
    // Recorded before the routine starts, because the routine removes this record when it
    // finishes.
    _playingSources[soundType].emplace_back(source);
    StartRoutine(ReleaseWhenStopped(pooled, soundType));
}

Engine::Routine SoundPlayerService::ReleaseWhenStopped(AudioSourcePoolObject* pooled, SoundType type) {
    // Held as references rather than raw pointers, since either object may be destroyed during the
    // frames this routine waits.
    Engine::Ref<AudioSourcePoolObject> object(pooled);
    Engine::Ref<Sound::AudioSource> source(pooled->AudioSource());
    // A frame-by-frame check rather than WaitUntil with a capturing lambda: g++ 12 destroys such a
    // temporary of a co_await expression twice, which releases the captured handle twice.
    while (source && source->isPlaying()) co_await Engine::NextFrame();
    if (object) _pool->Release(object.Get());
    auto& playing = _playingSources[type];
    // Removes one record per finished sound. A record whose source is gone also matches, so
    // destroyed sources don't keep counting towards the cap.
    auto found = std::find_if(playing.begin(), playing.end(), [&](auto& s) { return s == source || !s; });
    if (found != playing.end()) playing.erase(found);
}

void SoundPlayerService::Mute(bool mute) {
    _mute = mute;
    if (_pool)
        _pool->ForEach(
            [mute](AudioSourcePoolObject& pooled) {
                if (auto* source = pooled.AudioSource()) source->SetMute(mute);
            },
            false);
    if (_ambientAudioSource) _ambientAudioSource->SetMute(mute);
}

void SoundPlayerService::OnDestroy() {
    // The subscribed lambda captures this component, so it must be removed before the component
    // goes. The settings manager therefore has to outlive this call.
    if (_settingsManager && _musicVolumeSubscription)
        _settingsManager->MusicVolume.ChangedEvent.Unsubscribe(_musicVolumeSubscription);
    _musicVolumeSubscription = 0;
}

std::shared_ptr<const Engine::Template> SoundPlayerService::DefaultPoolObjectTemplate() {
    // Built on the first call and shared by later ones.
    static const auto pooledTemplate =
        std::make_shared<const Engine::Template>("PooledAudioSource", [](Engine::GameObject& root) {
            // Played only when asked: a pooled object coming back into use must not replay its last clip.
            root.AddComponent<Sound::AudioSource>()->SetPlayOnAwake(false);
            // Comes with the audio source on the same object, because that is where AudioSource()
            // looks for it.
            root.AddComponent<AudioSourcePoolObject>();
        });
    return pooledTemplate;
}

}  // namespace Kestrum::Infrastructure::Sound
