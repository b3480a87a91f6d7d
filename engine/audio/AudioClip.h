#pragma once
// A sound ready to play: decoded samples shared by every source that plays it. Clips come from
// WAV or Ogg Vorbis files (built-in resources, files, bytes) or from samples made in code.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

enum class AudioDataLoadState { Loading, Loaded, Failed };

class AudioClip {
public:
    /// A clip of samples made in code.
    static std::shared_ptr<AudioClip> Create(std::string name, AudioData data);
    /// Decodes WAV or Ogg Vorbis bytes; null with an error line when they are broken.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
    /// A built-in resource ("Sounds/Click" finds Sounds/Click.ogg or .wav); null when missing or broken.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// Like Load, but decodes on a worker thread: the clip is Loading until done. Null when missing.
    static std::shared_ptr<AudioClip> LoadAsync(std::string_view resourcePath);

    explicit AudioClip(std::string name) : _name(std::move(name)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    /// Call on the main thread; finishes an asynchronous load when the worker is done.
    AudioDataLoadState loadState() const;
    int channels() const { return _data.channels; }
    int frequency() const { return _data.frequency; }
    /// Frames (samples per channel).
    int samples() const { return _data.frames(); }
    /// Seconds.
    float length() const { return static_cast<float>(_data.seconds()); }
    const AudioData& data() const { return _data; }

private:
    std::string _name;
    mutable AudioData _data;
    mutable AudioDataLoadState _state = AudioDataLoadState::Loaded;
    mutable std::future<std::optional<AudioData>> _pending;
};

}  // namespace Kestrum::Engine
