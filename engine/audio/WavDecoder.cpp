/*
 * Walks the chunks of a RIFF file, takes the sample layout from the format chunk and converts the
 * first data chunk to signed 16-bit samples. Decode gathers the fields and the data pointer during
 * the walk and checks most of them only afterwards. The output is written after all checks have
 * passed, so a failure leaves it as it was. Integers are put together byte by byte, so neither
 * alignment nor the host's byte order matters for them.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kestrum::Engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Clamping comes before scaling so that 1.5 gives 32767 instead of overflowing 16 bits. NaN and
// infinities become silence.
std::int16_t FromFloat(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

}  // namespace

bool WavDecoder::Recognizes(std::span<const std::uint8_t> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, AudioData& out, std::string& error) {
    if (!Recognizes(bytes)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::size_t size = U32(chunk + 4);
        std::size_t bodyStart = pos + 8;
        std::size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // At least 16 bytes must be present because the fields below are read up to byte 15 of
            // the body.
            if (size < 16 || size > available) {
                error = "broken format chunk";
                return false;
            }
            const std::uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == FormatExtensible) {
                // The sub-format sits at bytes 24 and 25 of the body, which a plain 16-byte chunk
                // does not have.
                if (size < 40) {
                    error = "broken extensible format chunk";
                    return false;
                }
                format = U16(f + 24);  // the first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // streamed or cut files: take what is there
            // The walk ends here, so a format chunk placed after the data is not seen and the file
            // is refused.
            break;
        }
        if (size > available) break;
        // Chunk bodies are padded to an even length: a size of 5 moves on by 6 bytes. The pad may
        // put pos one past the end, which the loop condition catches.
        pos = bodyStart + size + (size & 1);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    if (channels < 1 || channels > 2) {
        error = "only mono and stereo are played, this file has " + std::to_string(channels) + " channels";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate) + " is out of range";
        return false;
    }
    const bool isInt = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool isFloat = format == FormatFloat && (bits == 32 || bits == 64);
    if (!isInt && !isFloat) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    const std::size_t bytesPerSample = bits / 8u;
    // The frame size follows from sample width and channel count, whatever the header says: 24-bit
    // stereo gives 3 * 2 = 6 bytes. Both were checked above, so the division below never sees
    // zero.
    if (blockAlign != bytesPerSample * channels) blockAlign = static_cast<std::uint16_t>(bytesPerSample * channels);

    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frames = dataSize / blockAlign;
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.samples.resize(frames * channels);
    const std::uint8_t* p = data;
    for (std::size_t i = 0; i < frames * channels; ++i, p += bytesPerSample) {
        std::int16_t s = 0;
        if (isInt) {
            switch (bits) {
                // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and
                // 255 becomes 32512.
                case 8: s = static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8); break;
                case 16: s = static_cast<std::int16_t>(U16(p)); break;
                case 24: s = static_cast<std::int16_t>(U16(p + 1)); break;  // the top 16 bits
                case 32: s = static_cast<std::int16_t>(U16(p + 2)); break;
                default: break;
            }
        } else if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            s = FromFloat(f);
        } else {
            double d;
            std::memcpy(&d, p, 8);
            s = FromFloat(d);
        }
        out.samples[i] = s;
    }
    return true;
}

}  // namespace Kestrum::Engine
