/*
 * Hands out voice ids and passes the calls for them to the backend. A voice whose clip is still
 * loading sits in a waiting list, where updates and pauses change the entry instead; Tick starts
 * it once the clip is loaded. Tick runs in the input phase of the frame, moves the backend
 * forward, starts what has become ready and then passes on the pose of the active listener. The
 * list of paused ids is kept here, beside the backend's own state.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Kestrum::Engine {

std::unique_ptr<AudioBackend> AudioSystem::ChooseBackend(bool headless) {
    const char* env = std::getenv("KESTRUM_AUDIO");
    std::string_view wanted = env ? env : "";
    // With the variable unset, a window run tries the device and a headless one doesn't; "openal"
    // tries it in both, "silent" in neither.
    bool tryDevice = wanted == "openal" || (wanted != "silent" && !headless);
    if (tryDevice) {
        std::string error;
        if (auto openAl = OpenAlAudioBackend::Create(error)) return openAl;
        Log::Warning("[Audio] {0}; sounds play silently", error);
    }
    return std::make_unique<SilentAudioBackend>();
}

AudioSystem::AudioSystem(FramePhases& phases, std::unique_ptr<AudioBackend> backend)
    : _phases(phases), _backend(std::move(backend)) {
    _current = this;
    phases.InputPhase.Subscribe(this, [this] { Tick(); });
}

AudioSystem::~AudioSystem() {
    // A system made later may already have taken the place of this one; then that one stays
    // current.
    if (_current == this) _current = nullptr;
    _phases.InputPhase.Unsubscribe(this);
}

bool AudioSystem::isSilent() const { return dynamic_cast<const SilentAudioBackend*>(_backend.get()) != nullptr; }

AudioSystem::Waiting* AudioSystem::FindWaiting(VoiceId id) {
    for (auto& w : _waiting)
        if (w.id == id) return &w;
    return nullptr;
}

VoiceId AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, double offsetSeconds) {
    if (!clip) return 0;
    // The id is used up even when the start fails, so a later call doesn't get the same one.
    VoiceId id = _nextId++;
    switch (clip->loadState()) {
        case AudioDataLoadState::Failed: return 0;
        case AudioDataLoadState::Loading: _waiting.push_back({id, clip, settings, offsetSeconds, false}); return id;
        case AudioDataLoadState::Loaded: return _backend->Start(id, clip, settings, offsetSeconds) ? id : 0;
    }
    return 0;
}

void AudioSystem::Update(VoiceId id, const VoiceSettings& settings) {
    if (auto* w = FindWaiting(id))
        w->settings = settings;
    else
        _backend->Update(id, settings);
}

void AudioSystem::Stop(VoiceId id) {
    std::erase_if(_waiting, [&](const Waiting& w) { return w.id == id; });
    std::erase(_paused, id);
    _backend->Stop(id);
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    // Erasing first keeps an id from being listed twice when it is paused twice.
    std::erase(_paused, id);
    if (paused) _paused.push_back(id);
    if (auto* w = FindWaiting(id))
        w->paused = paused;
    else
        _backend->SetPaused(id, paused);
}

bool AudioSystem::IsActive(VoiceId id) const {
    if (id == 0) return false;
    for (auto& w : _waiting)
        if (w.id == id) return true;
    return _backend->IsActive(id);
}

bool AudioSystem::IsPaused(VoiceId id) const {
    return IsActive(id) && std::find(_paused.begin(), _paused.end(), id) != _paused.end();
}

double AudioSystem::Position(VoiceId id) const { return _backend->Position(id); }

void AudioSystem::Tick() {
    _backend->Advance(Time::unscaledDeltaTime());
    std::erase_if(_paused, [&](VoiceId id) { return !IsActive(id); });
    // The index moves only past clips still loading; after an erase the next entry has slid into
    // the same place.
    for (std::size_t i = 0; i < _waiting.size();) {
        Waiting& w = _waiting[i];
        auto state = w.clip->loadState();
        if (state == AudioDataLoadState::Loading) {
            ++i;
            continue;
        }
        // A pause asked for while waiting is applied right after the start. An entry whose clip
        // failed, or that the backend refuses, is dropped too.
        if (state == AudioDataLoadState::Loaded && _backend->Start(w.id, w.clip, w.settings, w.offset) && w.paused)
            _backend->SetPaused(w.id, true);
        _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
    }
    AudioListener* listener = AudioListener::active();
    if (listener)
        _backend->SetListener(listener->transform().position(), listener->transform().rotation(),
                              AudioListener::volume());
    else
        _backend->SetListener(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), AudioListener::volume());
}

}  // namespace Kestrum::Engine
