/*
 * Decodes a whole Ogg Vorbis stream held in memory. libvorbisfile pulls the bytes through the
 * Read, Seek and Tell callbacks, which share one MemoryReader on the stack of Decode. Samples are
 * appended block by block to the output, so after a failure partway it holds what was decoded
 * until then.
 */
#include "engine/audio/OggVorbisDecoder.h"

#include <cstring>

#include <vorbis/vorbisfile.h>

namespace Kestrum::Engine {
namespace {

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Works like fread: it copies whole items and returns their count. With 10 bytes left, size 4 and
// count 5 it copies 2 items, 8 bytes. Dividing what is left by size avoids the overflow that size
// * count could have.
size_t Read(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    size_t left = r->bytes.size() - r->position;
    size_t n = std::min(count, left / size);
    std::memcpy(ptr, r->bytes.data() + r->position, n * size);
    r->position += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->position)
                                            : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t target = base + offset;
    // The end itself is a valid target, since libvorbisfile seeks there to find the length.
    if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->position = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

}  // namespace

bool OggVorbisDecoder::Recognizes(std::span<const std::uint8_t> b) {
    return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0;
}

bool OggVorbisDecoder::Decode(std::span<const std::uint8_t> bytes, AudioData& out, std::string& error) {
    MemoryReader reader{bytes};
    // No close callback: the bytes belong to the caller.
    ov_callbacks callbacks{&Read, &Seek, nullptr, &Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        error = "only mono and stereo are played";
        return false;
    }
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.samples.clear();
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total only sets the reserve; a stream with a larger or unknown one is decoded all the
    // same, with the vector growing.
    if (total > 0 && total < (ogg_int64_t{1} << 28))
        out.samples.reserve(static_cast<std::size_t>(total) * out.channels);

    char buffer[8192];
    int section = 0;
    for (;;) {
        long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream: go on after it
        if (n < 0) {
            error = "broken Vorbis data";
            return false;
        }
        vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out.channels) {
            error = "the stream changes its channel count";
            return false;
        }
        // ov_read counts bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
        std::size_t count = static_cast<std::size_t>(n) / 2;
        std::size_t at = out.samples.size();
        out.samples.resize(at + count);
        std::memcpy(out.samples.data() + at, buffer, count * 2);
    }
    return true;
}

}  // namespace Kestrum::Engine
