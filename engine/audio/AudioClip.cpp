/*
 * Makes clips from decoded samples, from bytes in memory, or from files, either at once or on a
 * worker thread. Load, LoadFile and Decode form a chain that ends in Create, and a failure at any
 * step logs a line and gives null. LoadAsync returns its clip before the data is there; the
 * worker's result waits in a future until loadState collects it.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Engine {
namespace {

// Picks the decoder by the content of the bytes, not the file extension. The name serves only the
// error line.
std::optional<AudioData> DecodeBytes(const std::string& name, std::span<const std::uint8_t> bytes) {
    AudioData data;
    std::string error;
    bool ok;
    if (WavDecoder::Recognizes(bytes))
        ok = WavDecoder::Decode(bytes, data, error);
    else if (OggVorbisDecoder::Recognizes(bytes))
        ok = OggVorbisDecoder::Decode(bytes, data, error);
    else {
        ok = false;
        error = "neither WAV nor Ogg Vorbis";
    }
    if (!ok) {
        Log::Error("[AudioClip] Can't decode {0}: {1}", name, error);
        return std::nullopt;
    }
    return data;
}

// The stream iterators copy every byte, whitespace included. An empty file gives an empty vector,
// not nullopt, and is then refused by format.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Logs a missing sound itself, so callers just pass the null on.
std::optional<std::filesystem::path> FindResource(std::string_view resourcePath) {
    auto file = Resources::Find(resourcePath, {".ogg", ".wav", ""});
    if (!file) Log::Error("[AudioClip] No sound at {0}", std::string(resourcePath));
    return file;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, AudioData data) {
    auto clip = std::make_shared<AudioClip>(std::move(name));
    if (data.channels < 1) data.channels = 1;
    clip->_data = std::move(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes) {
    // The name is moved only after this call, which still needs it for its error line.
    auto data = DecodeBytes(name, bytes);
    if (!data) return nullptr;
    return Create(std::move(name), std::move(*data));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) {
        Log::Error("[AudioClip] Can't read {0}", path.string());
        return nullptr;
    }
    // The clip is named after the file without its last extension: click.ogg becomes click.
    return Decode(path.stem().string(), *bytes);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto file = FindResource(resourcePath);
    return file ? LoadFile(*file) : nullptr;
}

// Null only when no file is found. A file that can't be read or decoded shows up later, as the
// Failed state of the clip already handed out.
std::shared_ptr<AudioClip> AudioClip::LoadAsync(std::string_view resourcePath) {
    auto file = FindResource(resourcePath);
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>(file->stem().string());
    clip->_state = AudioDataLoadState::Loading;
    // The worker only reads and decodes; the clip takes the result on the main thread. The worker
    // is let go: it ends by itself, and a finished decoder does not wait for anyone to join it.
    std::promise<std::optional<AudioData>> result;
    clip->_pending = result.get_future();
    // The lambda owns its path and promise and holds no pointer to the clip, so the clip may go
    // away first. It is mutable because set_value changes the captured promise.
    std::thread([path = *file, result = std::move(result)]() mutable {
        auto bytes = ReadFile(path);
        if (!bytes) {
            Log::Error("[AudioClip] Can't read {0}", path.string());
            result.set_value(std::nullopt);
            return;
        }
        result.set_value(DecodeBytes(path.stem().string(), *bytes));
    }).detach();
    return clip;
}

// Though const, this call moves a finished result into the clip. The zero wait only polls, so a
// caller can ask every frame without blocking.
AudioDataLoadState AudioClip::loadState() const {
    if (_state == AudioDataLoadState::Loading && _pending.valid() &&
        _pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get empties the future, so it may run once only; both branches leave the Loading state,
        // which keeps later calls out.
        auto result = _pending.get();
        if (result) {
            _data = std::move(*result);
            _state = AudioDataLoadState::Loaded;
        } else {
            _state = AudioDataLoadState::Failed;
        }
    }
    return _state;
}

}  // namespace Kestrum::Engine
