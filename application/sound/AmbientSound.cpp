#include "application/sound/AmbientSound.h"

#include <algorithm>
#include <filesystem>

#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Sound {

void AmbientSound::Update() {
    if (!_initialized || !_audioSource || _clips.empty() || _audioSource->isPlaying()) return;
    std::uniform_int_distribution<std::size_t> pick(0, _clips.size() - 1);
    _audioSource->SetLoop(false);
    _audioSource->SetClip(_clips[pick(_random)]);
    _audioSource->Play();
}

std::vector<std::shared_ptr<AudioClip>> AmbientSound::LoadShippedClips() {
    std::vector<std::string> names;
    std::error_code ec;
    const auto folder = Engine::Resources::ContentDirectory() / ClipsFolder;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".ogg") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& name : names)
        // Decoded on a worker: the start scene does not wait for the music.
        if (auto clip = AudioClip::LoadAsync(std::string(ClipsFolder) + "/" + name)) clips.push_back(std::move(clip));
    return clips;
}

}  // namespace Kestrum::Infrastructure::Sound
