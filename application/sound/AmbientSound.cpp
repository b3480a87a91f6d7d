/*
 * Keeps background music going by polling: a frame that finds the source silent starts another
 * random clip. Ready clips take precedence, and paths are used only when there are none.
 */
#include "application/sound/AmbientSound.h"

#include <algorithm>
#include <filesystem>

#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Sound {

void AmbientSound::Update() {
    if (!_initialized || !_audioSource || _audioSource->isPlaying()) return;
    if (!_clips.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, _clips.size() - 1);
        // Looping is off so that the source falls silent at the clip's end, which is what triggers
        // the next pick.
        _audioSource->SetLoop(false);
        _audioSource->SetClip(_clips[pick(_random)]);
        _audioSource->Play();
        return;
    }
    if (_clipPaths.empty() || !Sound::AudioSource::CanBeHeard()) return;
    std::uniform_int_distribution<std::size_t> pick(0, _clipPaths.size() - 1);
    // The loop that played before is let go here: one decoded loop at a time.
    _audioSource->SetClip(nullptr);
    auto clip = AudioClip::LoadAsync(_clipPaths[pick(_random)]);
    // Without a clip the source stays empty and silent, so the next frame picks again.
    if (!clip) return;
    _audioSource->SetLoop(false);
    _audioSource->SetClip(std::move(clip));
    _audioSource->Play();
}

std::vector<std::string> AmbientSound::ShippedClipPaths() {
    std::vector<std::string> names;
    std::error_code ec;
    const auto folder = Engine::Resources::ContentDirectory() / ClipsFolder;
    // A missing folder sets the error code instead of throwing, and the list comes back empty.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".ogg") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    for (auto& name : names) name = std::string(ClipsFolder) + "/" + name;
    return names;
}

}  // namespace Kestrum::Infrastructure::Sound
