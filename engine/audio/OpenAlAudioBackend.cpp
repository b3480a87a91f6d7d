/*
 * Plays voices through an OpenAL device. Each voice id maps to one OpenAL source, and each clip to
 * one buffer, uploaded on first use and shared by its voices. Sources are pooled: Release puts
 * them back in the free list and TakeSource hands them out again. Advance, called from the audio
 * system's tick, returns finished sources to the pool and deletes the buffers of clips that are
 * gone. Positions and directions cross into OpenAL with z negated.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {
constexpr int MaxSources = 64;  // well under what mobile OpenAL mixers allow
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Create(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A failure here undoes what was opened before it, the context ahead of its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "can't create an audio context";
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* deviceName = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("[Audio] OpenAL on {0}", std::string(deviceName ? deviceName : "?"));
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Sources go before the buffers, because OpenAL doesn't delete a buffer that a source still
    // uses; the context and the device go last, since the calls before need them.
    for (auto& [id, voice] : _voices) alSourceStop(voice.source);
    for (auto& [id, voice] : _voices) _freeSources.push_back(voice.source);
    if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = _buffers.find(clip.get());
    // The map is keyed by the clip's address, which a new clip can get after the old one is freed;
    // the expired reference tells the two apart.
    if (it != _buffers.end() && !it->second.clip.expired()) return it->second.buffer;
    if (it != _buffers.end()) {  // an old clip at the same address
        alDeleteBuffers(1, &it->second.buffer);
        _buffers.erase(it);
    }
    const AudioData& data = clip->data();
    ALuint buffer = 0;
    // Clears an older error, so that the check below sees only the errors of this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, data.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.samples.data(),
                 static_cast<ALsizei>(data.samples.size() * sizeof(std::int16_t)), data.frequency);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("[Audio] Can't upload the clip {0}", clip->name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

unsigned OpenAlAudioBackend::TakeSource() {
    if (!_freeSources.empty()) {
        unsigned s = _freeSources.back();
        _freeSources.pop_back();
        return s;
    }
    // The count covers the sources made so far, free or in use, so the limit holds for the pool as
    // a whole.
    if (_sourceCount >= MaxSources) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++_sourceCount;
    return source;
}

void OpenAlAudioBackend::Release(Voice& voice) {
    alSourceStop(voice.source);
    // Detaching lets the buffer be deleted later and returns the source to the pool without old
    // data.
    alSourcei(voice.source, AL_BUFFER, 0);
    _freeSources.push_back(voice.source);
}

void OpenAlAudioBackend::Apply(unsigned source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.volume);
    // OpenAL wants a pitch above zero, so 0 becomes 0.01.
    alSourcef(source, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A flat sound sits at the origin relative to the listener, so it stays centred wherever the
    // listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    // OpenAL is right-handed; the engine is left-handed with z forward.
    glm::vec3 p = s.spatial ? s.position : glm::vec3(0.0f);
    alSource3f(source, AL_POSITION, p.x, p.y, -p.z);
}

bool OpenAlAudioBackend::Start(VoiceId id, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
                               double offsetSeconds) {
    if (!clip || clip->samples() == 0) return false;
    unsigned buffer = BufferFor(clip);
    if (!buffer) return false;
    unsigned source = TakeSource();
    if (!source) {
        Log::Warning("[Audio] All {0} voices are busy; {1} is not played", MaxSources, clip->name());
        return false;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, settings);
    // The offset needs the buffer attached first; set before the play call, it is where playback
    // begins.
    if (offsetSeconds > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offsetSeconds));
    alSourcePlay(source);
    _voices[id] = Voice{source, clip};
    return true;
}

void OpenAlAudioBackend::Update(VoiceId id, const VoiceSettings& settings) {
    if (auto it = _voices.find(id); it != _voices.end()) Apply(it->second.source, settings);
}

void OpenAlAudioBackend::Stop(VoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    Release(it->second);
    _voices.erase(it);
}

void OpenAlAudioBackend::SetPaused(VoiceId id, bool paused) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    // alSourcePlay resumes a paused source where it stopped.
    if (paused)
        alSourcePause(it->second.source);
    else
        alSourcePlay(it->second.source);
}

bool OpenAlAudioBackend::IsActive(VoiceId id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

double OpenAlAudioBackend::Position(VoiceId id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetListener(const glm::vec3& position, const glm::quat& rotation, float gain) {
    alListenerf(AL_GAIN, gain);
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Directions get the same flip of z as positions: without rotation, forward (0, 0, 1) becomes
    // (0, 0, -1) and up stays (0, 1, 0).
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// The time step is unused, since the device plays at its own pace. Paused voices are kept; a
// stopped one gives its source back.
void OpenAlAudioBackend::Advance(double) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            Release(it->second);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the sweep above, so that the buffers of voices just ended are already detached
    // when they are deleted.
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Kestrum::Engine
