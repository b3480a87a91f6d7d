#pragma once
// The recipes of every sound the game ships: effects for each sound type and the ambient music.
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace Kestrum::Tools::SoundGen {

struct SoundRecipe {
    /// Resource path below content/ without extension ("Sounds/PasteBrick1").
    std::string resourcePath;
    /// Encoder quality (-0.1 .. 1): music gets less than effects, which are short.
    float quality;
    std::function<Samples()> make;
};

std::vector<SoundRecipe> AllSounds();

}  // namespace Kestrum::Tools::SoundGen
