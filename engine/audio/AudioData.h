#pragma once
// Decoded sound: interleaved signed 16-bit samples.
#include <cstdint>
#include <vector>

namespace Kestrum::Engine {

struct AudioData {
    int channels = 1;
    /// Samples per second of one channel.
    int frequency = 44100;
    /// Interleaved: frame after frame, channel after channel.
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace Kestrum::Engine
