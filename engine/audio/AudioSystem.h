#pragma once
// Engine-internal: the voices of every audio source, over the backend chosen at start. A window
// run plays through OpenAL when a device opens; headless runs (and devices without audio) use
// the silent backend, whose clock follows the engine's frames so that runs repeat exactly.
// KESTRUM_AUDIO=openal or =silent in the environment overrides the choice.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/FramePhases.h"

namespace Kestrum::Engine {

class AudioSystem final : public EngineSubsystem {
public:
    AudioSystem(FramePhases& phases, std::unique_ptr<AudioBackend> backend);
    /// OpenAL when a device opens (headless runs stay silent unless KESTRUM_AUDIO=openal), else silence.
    static std::unique_ptr<AudioBackend> ChooseBackend(bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of the running engine; null without one.
    static AudioSystem* Current() { return _current; }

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

    FramePhases& _phases;
    static inline AudioSystem* _current = nullptr;
    std::unique_ptr<AudioBackend> _backend;
    VoiceId _nextId = 1;
    std::vector<Waiting> _waiting;
    std::vector<VoiceId> _paused;
};

}  // namespace Kestrum::Engine
