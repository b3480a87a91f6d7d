/*
 * Turns the settings of a source into voices of the current AudioSystem and remembers their ids,
 * one for the main clip and a list for the one-shots. The setters for volume, pitch, mute, loop
 * and spatial blend store the value first and then push it, so a change reaches sounds already
 * started. Without an audio system the settings are still stored, but nothing plays. Disabling and
 * destroying both end in Stop, which forgets the ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

// The voice id, one-shots and pause flag keep their defaults, so the copy can't stop or change the
// voices of the original.
AudioSource::AudioSource(const AudioSource& o) : Component(o), AudioSourceSettings(o) {}

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
    VoiceSettings s;
    // Mute only sets the volume to zero: the voice isn't stopped, so unmuting goes on at the place
    // the sound has reached meanwhile.
    s.volume = _mute ? 0.0f : _volume * volumeScale;
    s.pitch = _pitch;
    s.loop = loop;
    s.spatial = _spatialBlend > 0.5f;
    if (s.spatial) s.position = transform().position();
    return s;
}

void AudioSource::PushSettings() {
    auto* audio = AudioSystem::Current();
    if (!audio) return;
    if (_voice) audio->Update(_voice, Settings(1.0f, _loop));
    // A one-shot keeps its own scale and doesn't loop, whatever the source does: with volume 0.5
    // and scale 0.5 it gets 0.25.
    for (auto& shot : _oneShots) audio->Update(shot.voice, Settings(shot.volumeScale, false));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_voice)
        if (auto* audio = AudioSystem::Current()) audio->Stop(_voice);
    _voice = 0;
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetPitch(float value) {
    _pitch = std::clamp(value, 0.01f, 3.0f);
    PushSettings();
}

void AudioSource::SetMute(bool value) {
    _mute = value;
    PushSettings();
}

void AudioSource::SetLoop(bool value) {
    _loop = value;
    PushSettings();
}

void AudioSource::SetSpatialBlend(float value) {
    _spatialBlend = std::clamp(value, 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::Play() {
    auto* audio = AudioSystem::Current();
    if (!audio) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] Can't play on the disabled source of {0}", gameObject().name());
        return;
    }
    if (_voice) audio->Stop(_voice);
    _paused = false;
    // An id of 0 means no voice: there is no clip, or the system couldn't start it.
    _voice = _clip ? audio->Play(_clip, Settings(1.0f, _loop)) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    auto* audio = AudioSystem::Current();
    if (!audio || !clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] Can't play on the disabled source of {0}", gameObject().name());
        return;
    }
    // Ended one-shots are removed here, when the next one starts; without this the list would grow
    // until Stop.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !audio->IsActive(s.voice); });
    if (VoiceId id = audio->Play(clip, Settings(volumeScale, false))) _oneShots.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    auto* audio = AudioSystem::Current();
    if (audio) {
        if (_voice) audio->Stop(_voice);
        for (auto& shot : _oneShots) audio->Stop(shot.voice);
    }
    _voice = 0;
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    auto* audio = AudioSystem::Current();
    if (!audio || _paused) return;
    _paused = true;
    if (_voice) audio->SetPaused(_voice, true);
    for (auto& shot : _oneShots) audio->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    auto* audio = AudioSystem::Current();
    if (!audio || !_paused) return;
    _paused = false;
    if (_voice) audio->SetPaused(_voice, false);
    for (auto& shot : _oneShots) audio->SetPaused(shot.voice, false);
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    auto* audio = AudioSystem::Current();
    if (!audio) return false;
    if (audio->IsActive(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) { return audio->IsActive(s.voice); });
}

float AudioSource::time() const {
    auto* audio = AudioSystem::Current();
    return audio && _voice ? static_cast<float>(audio->Position(_voice)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
    // The object of a spatial source may have moved, so its position is sent again while the
    // source holds voice ids.
    if (_spatialBlend > 0.5f && (_voice || !_oneShots.empty())) PushSettings();
}

bool AudioSource::CanBeHeard() {
    const AudioSystem* audio = AudioSystem::Current();
    return audio && !audio->isSilent();
}

}  // namespace Kestrum::Engine
