// WAV and Ogg Vorbis files written by the test itself are decoded back; broken files are refused
// with a log line instead of a crash.
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisEncoder.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Samples are interleaved frame by frame. Channel c sounds at (c + 1) times hz, so the second
// channel is an octave above the first and swapped or mixed channels would show. The peak of 12000
// stays well inside the 16-bit range.
AudioData Sine(int channels, int frequency, int frames, float hz = 440.0f) {
    AudioData a;
    a.channels = channels;
    a.frequency = frequency;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            a.samples.push_back(
                static_cast<std::int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * hz * (c + 1) * i / frequency))));
    return a;
}

/// A WAVE file with any header, for the formats our own writer does not make.
std::vector<std::uint8_t> Wave(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                               const std::vector<std::uint8_t>& data, bool extensible = false) {
    std::vector<std::uint8_t> out;
    // Writes the n lowest bytes of v, least significant first, as WAVE requires: put(40, 4) gives
    // 28 00 00 00 in hex.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // The extensible form is the plain 16 bytes, a 2-byte extension size and the 22 bytes of
    // extension.
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    tag("RIFF");
    put(4 + 8 + fmtSize + 8 + 8 + static_cast<std::uint32_t>(data.size()), 4);
    tag("WAVE");
    tag("LIST");  // a chunk the decoder must step over
    put(4, 4);
    tag("INFO");
    tag("fmt ");
    put(fmtSize, 4);
    // 0xFFFE marks the extensible form; the real format code then follows in the sub-format below.
    put(extensible ? 0xFFFE : format, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: mono 24-bit at 8000 Hz gives 24000 and 3.
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    if (extensible) {
        // The 22 bytes that follow are 2 for the valid bits, 4 for a speaker mask left at zero and
        // 16 for the sub-format.
        put(22, 2);
        put(bits, 2);
        put(0, 4);
        put(format, 2);  // sub-format GUID starts with the format code
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioDecodingTest, SixteenBitWavComesBackSampleForSample) {
    AudioData stereo = Sine(2, 22050, 2205);
    auto clip = AudioClip::Decode("sine", WavEncoder::Encode(stereo));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, not values: the 2205 stereo frames are 4410 entries in
    // data().samples, and 2205 / 22050 is the 0.1 s checked next.
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    EXPECT_EQ(clip->data().samples, stereo.samples);
}

TEST(AudioDecodingTest, OtherSampleFormatsBecomeSixteenBit) {
    struct Case {
        const char* name;
        std::uint16_t format, bits;
        std::vector<std::uint8_t> bytes;  // two samples: a positive and a negative half-scale one
        bool extensible;
    };
    float half = 0.5f, minusHalf = -0.5f;
    std::vector<std::uint8_t> f32(8);
    // The floats are copied in the machine's own byte order, which has to be little-endian to
    // match the file format.
    std::memcpy(f32.data(), &half, 4);
    std::memcpy(f32.data() + 4, &minusHalf, 4);
    // Each pair stands for plus and minus half of full scale. Unsigned 8-bit is centred on 128, so
    // 0xC0 is 64 above it and 64 * 256 = 16384; the 24-bit value 0x400000 loses its low byte and
    // becomes 0x4000, again 16384.
    const Case cases[] = {
        {"8-bit unsigned", 1, 8, {0xC0, 0x40}, false},
        {"24-bit", 1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, false},
        {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}, false},
        {"float", 3, 32, f32, false},
        {"extensible 16-bit", 1, 16, {0x00, 0x40, 0x00, 0xC0}, true},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::Decode(c.name, Wave(c.format, 1, 8000, c.bits, c.bytes, c.extensible));
        ASSERT_NE(clip, nullptr) << c.name;
        ASSERT_EQ(clip->samples(), 2) << c.name;
        // The tolerance of 2 leaves room for rounding and for scaling by either 32767 or 32768.
        EXPECT_NEAR(clip->data().samples[0], 16384, 2) << c.name;
        EXPECT_NEAR(clip->data().samples[1], -16384, 2) << c.name;
    }
}

TEST(AudioDecodingTest, BrokenFilesAreRefusedWithAReason) {
    auto good = WavEncoder::Encode(Sine(1, 8000, 100));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The RIFF header takes 12 bytes and the format chunk 24, so the cut at 36 falls just before
    // the data chunk.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<std::uint8_t> badFormat = good;
    // Twelve bytes of RIFF header and eight of chunk header come first, which makes byte 20 the
    // low byte of the format code.
    badFormat[20] = 0x55;  // MPEG in a WAVE header
    // The OggS mark is enough to choose the Ogg decoder, so the refusal has to come from there and
    // not from the check of the file type.
    std::vector<std::uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"empty", {}, "neither WAV nor Ogg"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg"},
        {"no data", noData, "no data chunk"},
        {"six channels", Wave(1, 6, 8000, 16, std::vector<std::uint8_t>(12)), "mono and stereo"},
        {"compressed WAV", badFormat, "unsupported sample format"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"broken Ogg", brokenOgg, "not an Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a reason logged by an earlier file cannot satisfy a
        // later one.
        LogCapture log;
        EXPECT_EQ(AudioClip::Decode(c.name, c.bytes), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error)) << c.name;
    }
    // A data chunk cut short keeps the whole frames that are there.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 11);
    auto clip = AudioClip::Decode("cut", cut);
    ASSERT_NE(clip, nullptr);
    // The 100 mono frames take 200 bytes. Losing 11 leaves 189, which is 94 whole frames and one
    // odd byte that is dropped.
    EXPECT_EQ(clip->samples(), 100 - 6);
}

TEST(AudioDecodingTest, OggVorbisKeepsLengthAndSignal) {
    AudioData source = Sine(1, 44100, 22050, 330.0f);
    auto bytes = OggVorbisEncoder::Encode(source, 0.5f);
    ASSERT_GT(bytes.size(), 100u);
    auto clip = AudioClip::Decode("ogg", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 22050);
    // Lossy, but the tone is the tone: compare energy and correlation.
    double dot = 0, a2 = 0, b2 = 0;
    for (std::size_t i = 0; i < source.samples.size(); ++i) {
        double a = source.samples[i], b = clip->data().samples[i];
        dot += a * b;
        a2 += a * a;
        b2 += b * b;
    }
    // This is the cosine between the two signals: 1 for the same shape at any volume, and lower
    // when the tone is shifted or distorted. Volume is checked apart, by the ratio of the root
    // mean squares, within 5 percent.
    EXPECT_GT(dot / std::sqrt(a2 * b2), 0.98);
    EXPECT_NEAR(std::sqrt(b2 / a2), 1.0, 0.05);

    // Vorbis works in power-of-two blocks, so getting exactly 1000 frames back also shows that the
    // padding at the end is trimmed.
    auto stereo = AudioClip::Decode("ogg2", OggVorbisEncoder::Encode(Sine(2, 22050, 1000)));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 1000);
}

// Serves three small sounds from a temporary content directory: an Ogg file, a WAV file and a
// broken one.
class AudioResourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The content directory is static, so it is remembered here and put back in TearDown;
        // later tests would otherwise look in this test's folder.
        _previous = Resources::ContentDirectory();
        std::filesystem::create_directories(content.Path() / "Sounds");
        auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
            std::ofstream out(content.Path() / "Sounds" / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        };
        write("Beep.ogg", OggVorbisEncoder::Encode(Sine(1, 22050, 2205)));
        write("Click.wav", WavEncoder::Encode(Sine(1, 22050, 441)));
        // Starts like a WAVE file but ends inside the header, so the file is found and only its
        // decoding fails.
        write("Broken.wav", {'R', 'I', 'F', 'F', 1, 2});
        Resources::SetContentDirectory(content.Path());
    }
    void TearDown() override {
        Resources::SetContentDirectory(_previous);
        EngineFixture::TearDown();
    }
    /// The worker runs in real time, not on the frame clock.
    void WaitForLoad(const AudioClip& clip) {
        // Waits for at least five seconds at most before giving up, with a frame after every
        // sleep. On a timeout the clip is still Loading, and the caller's check of the state
        // fails.
        for (int i = 0; i < 1000 && clip.loadState() == AudioDataLoadState::Loading; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
    }
    TempDirectory content;

private:
    std::filesystem::path _previous;
};

TEST_F(AudioResourceTest, LoadsByResourcePathNowOrOnAWorker) {
    auto click = AudioClip::Load("Sounds/Click");
    ASSERT_NE(click, nullptr);
    // 441 frames at 22050 Hz are 0.02 s. The path is given without an extension, and the clip is
    // named after its last part.
    EXPECT_NEAR(click->length(), 0.02f, 1e-6f);
    EXPECT_EQ(click->name(), "Click");

    auto beep = AudioClip::LoadAsync("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    WaitForLoad(*beep);
    EXPECT_EQ(beep->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(beep->samples(), 2205);

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("No sound at Sounds/Missing", LogLevel::Error));
    // Unlike the missing file above, a file that exists but cannot be decoded still yields a clip
    // from LoadAsync. The failure shows only in its load state, so a null check is not enough.
    auto broken = AudioClip::LoadAsync("Sounds/Broken");
    ASSERT_NE(broken, nullptr);
    WaitForLoad(*broken);
    EXPECT_EQ(broken->loadState(), AudioDataLoadState::Failed);
}

}  // namespace
}  // namespace Kestrum::Tests
