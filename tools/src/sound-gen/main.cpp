// Makes every sound the game ships and writes them as Ogg Vorbis under a content folder:
//   kestrum-sound-gen <content folder> [--wav]
// --wav also writes 16-bit WAV copies beside them, for listening while tuning a recipe.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "OggVorbisWriter.h"
#include "Sounds.h"

using namespace Kestrum::Tools::SoundGen;

namespace {

// Writes the 44-byte header and then the samples. The numbers go out in the machine's own byte
// order, which must be little-endian to match the format.
void WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes, hence 36 and not 44.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        // Clamping comes first because a value beyond 1 would wrap to the opposite sign in 16
        // bits; 0.5 becomes 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(v));
    }
}

// An FNV-1a hash, so a resource path gets the same stream serial on every run. The multiplication
// wraps at 32 bits by design.
std::uint32_t Serial(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kestrum-sound-gen <content folder> [--wav]\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    // The flag counts only as the second argument; anything else there is ignored.
    const bool wav = argc > 2 && std::strcmp(argv[2], "--wav") == 0;
    std::uintmax_t total = 0;
    for (const auto& recipe : AllSounds()) {
        const Samples samples = recipe.make();
        const auto path = content / (recipe.resourcePath + ".ogg");
        std::filesystem::create_directories(path.parent_path());
        std::string error;
        // The first failure ends the run with code 1; sounds already written stay on disk.
        if (!WriteOggVorbis(path, samples, recipe.quality, Serial(recipe.resourcePath), error)) {
            std::cerr << recipe.resourcePath << ": " << error << "\n";
            return 1;
        }
        if (wav) WriteWav(content / (recipe.resourcePath + ".wav"), samples);
        // Measured before encoding, so a peak above 1 shows a recipe that the WAV copy clips.
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        const auto size = std::filesystem::file_size(path);
        total += size;
        // Dividing by at least 1 makes the rms of an empty sound 0 rather than not-a-number.
        std::cout << recipe.resourcePath << ": " << static_cast<double>(samples.size()) / SampleRate << " s, peak "
                  << peak << ", rms "
                  << std::sqrt(energy / static_cast<double>(std::max<std::size_t>(1, samples.size()))) << ", "
                  << size / 1024.0 << " KB\n";
    }
    std::cout << "total " << total / 1024.0 << " KB\n";
    return 0;
}
