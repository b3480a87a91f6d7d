// Audio sources on the silent backend of headless runs: playing state follows the clip's length
// on the frame clock, so game code that waits for a sound to end behaves as on a device.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// The length is rounded to whole samples, as a product such as 0.1 * 8000 need not be exact in
// floating point and truncation could lose one.
std::shared_ptr<AudioClip> Silence(double seconds, int frequency = 8000) {
    AudioData d;
    d.frequency = frequency;
    d.samples.assign(static_cast<std::size_t>(std::lround(seconds * frequency)), 0);
    return AudioClip::Create("silence", d);
}

class AudioSourceTest : public EngineFixture {
protected:
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        // The object is created inactive, so the clip and the play-on-awake flag are in place
        // before activation acts on them.
        auto* go = GameObject::Create("Speaker", nullptr, false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(std::move(clip));
        go->SetActive(true);
        return source;
    }
    /// Frames (of 1/60 s) until the source stops, at most `limit`.
    int FramesUntilSilent(AudioSource& source, int limit = 600) {
        // The state is checked before each step, so a source that is already silent gives 0. One
        // that never stops gives the limit.
        for (int i = 0; i < limit; ++i) {
            if (!source.isPlaying()) return i;
            Step();
        }
        return limit;
    }
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheSilentBackend) {
    MakeSource(Silence(0.1))->Play();
    ASSERT_NE(AudioSystem::Current(), nullptr);
    EXPECT_TRUE(AudioSystem::Current()->isSilent());
}

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthAtItsPitch) {
    struct Case {
        double seconds;
        float pitch;
        int frames;
    };
    // Frames are seconds / pitch * 60: 0.25 s at pitch 0.5 lasts 0.5 s, which is 30 frames.
    const Case cases[] = {{0.1, 1.0f, 6}, {0.1, 2.0f, 3}, {0.5, 1.0f, 30}, {0.25, 0.5f, 30}};
    for (const Case& c : cases) {
        auto* source = MakeSource(Silence(c.seconds));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(*source), c.frames) << c.seconds << " s at pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    auto* source = MakeSource(Silence(0.1));
    source->SetLoop(true);
    source->Play();
    Step(60);
    EXPECT_TRUE(source->isPlaying());
    // After 60 frames the 0.1 s clip has gone round about ten times, so time() must be the
    // position within the clip and not the total played.
    EXPECT_LT(source->time(), 0.1f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    // One-shots bring their own clip, so the source needs none.
    auto* source = MakeSource(nullptr);
    auto shortClip = Silence(0.1), longClip = Silence(0.2);
    source->PlayOneShot(longClip, 0.5f);
    Step(3);
    source->PlayOneShot(shortClip);  // ends at frame 9, the long one at frame 12
    // This reaches frame 11, where only the long clip is left; the single step below ends it.
    Step(8);
    EXPECT_TRUE(source->isPlaying());
    Step(1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(longClip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "Stop also stops one-shots";
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndDisablingStops) {
    auto* source = MakeSource(Silence(0.1));
    source->Play();
    Step(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(30);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Three of the six frames were played before the pause and the 30 paused ones do not count, so
    // three remain.
    EXPECT_EQ(FramesUntilSilent(*source), 3);

    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectTurnsOn) {
    auto* source = MakeSource(Silence(0.1), true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "enabling again plays again";
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying()) << "a muted source still plays, unheard";
}

TEST(OpenAlBackendTest, PlaysAndStopsOnTheNullDevice) {
    // OpenAL Soft reads this variable when it starts, so it is set before Create and removed right
    // after to leave other tests alone. The null driver needs no sound hardware.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    auto backend = OpenAlAudioBackend::Create(error);
    unsetenv("ALSOFT_DRIVERS");
    if (!backend) GTEST_SKIP() << "OpenAL Soft has no device here: " << error;
    auto clip = Silence(2.0, 22050);
    // The 2 s clip is far longer than the checks take, so the voice does not end by itself between
    // them.
    ASSERT_TRUE(backend->Start(7, clip, VoiceSettings{}, 0.0));
    EXPECT_TRUE(backend->IsActive(7));
    backend->SetPaused(7, true);
    // A paused voice still counts as active here, whereas isPlaying() of a paused AudioSource is
    // false.
    EXPECT_TRUE(backend->IsActive(7));
    backend->Stop(7);
    EXPECT_FALSE(backend->IsActive(7));
    backend->Advance(0.0);
}

}  // namespace
}  // namespace Kestrum::Tests
