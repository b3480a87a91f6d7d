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
namespace {

std::unique_ptr<AudioBackend> ChooseBackend(const Engine& engine) {
    const char* env = std::getenv("KESTRUM_AUDIO");
    std::string_view wanted = env ? env : "";
    bool tryDevice = wanted == "openal" || (wanted != "silent" && !engine.options().headless());
    if (tryDevice) {
        std::string error;
        if (auto openAl = OpenAlAudioBackend::Create(error)) return openAl;
        Log::Warning("[Audio] {0}; sounds play silently", error);
    }
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : _engine(engine), _backend(std::move(backend)) {
    engine.InputPhase.Subscribe(this, [this] { Tick(); });
}

AudioSystem::~AudioSystem() { _engine.InputPhase.Unsubscribe(this); }

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    if (auto* existing = engine->GetSubsystem<AudioSystem>()) return existing;
    return &engine->AddSubsystem(std::make_unique<AudioSystem>(*engine, ChooseBackend(*engine)));
}

bool AudioSystem::isSilent() const { return dynamic_cast<const SilentAudioBackend*>(_backend.get()) != nullptr; }

AudioSystem::Waiting* AudioSystem::FindWaiting(VoiceId id) {
    for (auto& w : _waiting)
        if (w.id == id) return &w;
    return nullptr;
}

VoiceId AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, double offsetSeconds) {
    if (!clip) return 0;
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
    for (std::size_t i = 0; i < _waiting.size();) {
        Waiting& w = _waiting[i];
        auto state = w.clip->loadState();
        if (state == AudioDataLoadState::Loading) {
            ++i;
            continue;
        }
        if (state == AudioDataLoadState::Loaded && _backend->Start(w.id, w.clip, w.settings, w.offset) && w.paused)
            _backend->SetPaused(w.id, true);
        _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
    }
    AudioListener* listener = AudioListener::active();
    if (listener)
        _backend->SetListener(listener->transform().position(), listener->transform().rotation(), AudioListener::volume());
    else
        _backend->SetListener(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), AudioListener::volume());
}

}  // namespace Kestrum::Engine
