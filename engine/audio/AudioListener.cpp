/*
 * Keeps the enabled listeners in the order they were enabled, so the newest one is heard and
 * disabling it gives the place back to the one before.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"

namespace Kestrum::Engine {
namespace {
std::vector<Ref<AudioListener>>& Listeners() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}
}  // namespace

void AudioListener::SetVolume(float value) { _volume = std::clamp(value, 0.0f, 1.0f); }

AudioListener* AudioListener::active() {
    auto& all = Listeners();
    // Empty references go first, so that back() can't return one.
    std::erase_if(all, [](const Ref<AudioListener>& l) { return !l; });
    return all.empty() ? nullptr : all.back().Get();
}

void AudioListener::OnEnable() { Listeners().push_back(Ref<AudioListener>(this)); }

void AudioListener::OnDisable() {
    std::erase_if(Listeners(), [this](const Ref<AudioListener>& l) { return !l || l.Get() == this; });
}

}  // namespace Kestrum::Engine
