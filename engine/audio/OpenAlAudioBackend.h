#pragma once
// OpenAL Soft: a device, one context, a pool of sources and one buffer per clip.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Kestrum::Engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    /// Opens the default device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<OpenAlAudioBackend> Create(std::string& error);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    const char* name() const override { return "OpenAL"; }
    bool Start(VoiceId id, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
               double offsetSeconds) override;
    void Update(VoiceId id, const VoiceSettings& settings) override;
    void Stop(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    bool IsActive(VoiceId id) const override;
    double Position(VoiceId id) const override;
    void SetListener(const glm::vec3& position, const glm::quat& rotation, float gain) override;
    void Advance(double seconds) override;

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while it sounds
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer = 0;
    };
    OpenAlAudioBackend(void* device, void* context) : _device(device), _context(context) {}
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    unsigned TakeSource();
    void Release(Voice& voice);
    void Apply(unsigned source, const VoiceSettings& settings);

    void* _device;
    void* _context;
    std::unordered_map<VoiceId, Voice> _voices;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::vector<unsigned> _freeSources;
    int _sourceCount = 0;
};

}  // namespace Kestrum::Engine
