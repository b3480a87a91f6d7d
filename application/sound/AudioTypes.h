#pragma once
// The clip and source types the game's sound code plays through. Until the engine's audio
// subsystem is part of the build, a stand-in with the same surface keeps time on the frame clock
// and makes no sound; the names below are all that changes when the engine's types take over.
#include "application/sound/AudioStandIn.h"

namespace Kestrum::Infrastructure::Sound {

using AudioClip = AudioStandIn::AudioClip;
using AudioSource = AudioStandIn::AudioSource;

}  // namespace Kestrum::Infrastructure::Sound
