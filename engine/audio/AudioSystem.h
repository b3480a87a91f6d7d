#pragma once
// Engine-internal: the voices of every audio source, over the backend chosen at start. A window
// run plays through OpenAL when a device opens; headless runs (and devices without audio) use
// the silent backend, whose clock follows the engine's frames so that runs repeat exactly.
// KESTRUM_AUDIO=openal or =silent in the environment overrides the choice.
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioBackend.h"

namespace Kestrum::Engine {

class AudioSystem final : public EngineSubsystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of the running engine, made on first use; null without an engine.
    static AudioSystem* Current();

    const AudioBackend& backend() const { return *_backend; }
    bool isSilent() const;

    /// Starts a voice (when the clip is still loading, as soon as it is loaded); 0 when it can't.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings, double offsetSeconds = 0.0);
    void Update(VoiceId id, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    /// Sounding, paused, or waiting for its clip to load.
    bool IsActive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    double Position(VoiceId id) const;

private:
    struct Waiting {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        VoiceSettings settings;
        double offset;
        bool paused;
    };
    void Tick();
    Waiting* FindWaiting(VoiceId id);

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    VoiceId _nextId = 1;
    std::vector<Waiting> _waiting;
    std::vector<VoiceId> _paused;
};

}  // namespace Kestrum::Engine
