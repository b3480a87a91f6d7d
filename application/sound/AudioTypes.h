#pragma once
// The clip and source types the game's sound code plays through: the engine's.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Kestrum::Infrastructure::Sound {

using AudioClip = Engine::AudioClip;
using AudioSource = Engine::AudioSource;

}  // namespace Kestrum::Infrastructure::Sound
