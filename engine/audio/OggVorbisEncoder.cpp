/*
 * Compresses samples into an Ogg Vorbis file in memory. The samples go through the Vorbis analysis
 * in chunks, the packets that come out go into an Ogg stream, and the finished pages are appended
 * to the result. Encode only converts 16-bit samples to floats and leaves the rest to
 * EncodeSamples.
 */
#include "engine/audio/OggVorbisEncoder.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace Kestrum::Engine {
namespace {
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<std::uint8_t> OggVorbisEncoder::Encode(const AudioData& audio, float quality) {
    std::vector<float> samples(audio.samples.size());
    // -32768 becomes exactly -1 and 32767 stays just under 1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = audio.samples[i] / 32768.0f;
    Settings settings;
    settings.quality = quality;
    return EncodeSamples(samples, audio.channels, audio.frequency, settings);
}

std::vector<std::uint8_t> OggVorbisEncoder::EncodeSamples(std::span<const float> samples, int channels, int frequency,
                                                          const Settings& settings) {
    std::vector<std::uint8_t> out;
    if (channels <= 0) return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, settings.quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const auto& [name, value] : settings.tags) vorbis_comment_add_tag(&comment, name.c_str(), value.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(settings.serial));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream opens with these three headers in this order, and the flush below ends their
    // page so that audio starts on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Takes out the blocks the analysis has ready and moves their packets on; a page is written
    // only once Ogg considers it full, which can leave a rest for the last flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    };

    const std::size_t frameSize = static_cast<std::size_t>(channels);
    // An incomplete last frame is dropped: 7 stereo samples give 3 frames.
    const std::size_t frames = samples.size() / frameSize;
    constexpr std::size_t Chunk = 1024;
    for (std::size_t start = 0; start < frames; start += Chunk) {
        const std::size_t n = std::min(Chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        // Vorbis wants one array per channel: in stereo, start 1024, i 1 and c 1 read sample 2051.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < frameSize; ++c) buffer[c][i] = samples[(start + i) * frameSize + c];
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Without this call the analysis would hold back its last blocks and the stream would not be
    // marked as ended.
    vorbis_analysis_wrote(&dsp, 0);  // end of input
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace Kestrum::Engine
