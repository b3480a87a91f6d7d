// The sound service: the duplicate cap, the pool, volumes, pitch, mute and the ambient loop.
#include <chrono>
#include <set>
#include <thread>

#include "application/localization/LocalizationManager.h"
#include "application/sound/AmbientSound.h"
#include "application/sound/SoundPlayerService.h"
#include "common/MemoryDataStorage.h"
#include "engine/scene/Component.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using Sound::AudioClip;
using Sound::SoundPlayerService;
using Sound::SoundType;

namespace {

/// A clip of silence of the given length.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, float seconds) {
    // One channel means one sample per frame, so the length in seconds is the sample count over
    // 22050. A 0.5 s clip gets 11025 samples; a fraction of a sample is cut off by the cast.
    AudioData data;
    data.channels = 1;
    data.frequency = 22050;
    data.samples.assign(static_cast<std::size_t>(seconds * 22050.0f), 0);
    return AudioClip::Create(name, std::move(data));
}

// Builds a sound service over two known sound types and an in-memory settings store, so that each
// expected count, volume and pitch can be worked out by hand.
class SoundPlayerServiceTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The localization state is static and would outlive a test, so it is reset both here and
        // in TearDown.
        Localization::LocalizationManager::ResetForTests();
        settings = std::make_unique<Settings::SettingsManager>(storage, Settings::InputType::Drag);
        coinClip = SilentClip("coin", 0.5f);  // 30 frames at 60 fps
        clickClip = SilentClip("click", 0.1f);
        // GetCoins has a single clip with its own volume of 0.6. ButtonClickType1 lists the same
        // clip twice, so the tests can recognise its sources by clickClip whichever entry was
        // played.
        sounds = std::make_shared<Sound::SoundStorage>(std::vector<Sound::SoundTypeEntry>{
            {SoundType::GetCoins, {{coinClip, 0.6f}}},
            {SoundType::ButtonClickType1, {{clickClip, 1.0f}, {clickClip, 1.0f}}},
        });
        auto* object = GameObject::Create("SoundPlayer");
        ambientSource = object->AddComponent<Sound::AudioSource>();
        service = object->AddComponent<SoundPlayerService>();
        // Set before Initialize, because the tests expect the ambient source to carry the music
        // volume as soon as set-up is done.
        service->_ambientAudioSource = ambientSource;
        service->Initialize(sounds, settings.get());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Localization::LocalizationManager::ResetForTests();
    }

    // Declared before settings, which is built on it: members are destroyed in reverse order, so
    // the storage outlives the manager.
    Kestrum::Tests::MemoryDataStorage storage;
    std::unique_ptr<Settings::SettingsManager> settings;
    std::shared_ptr<AudioClip> coinClip, clickClip;
    std::shared_ptr<Sound::SoundStorage> sounds;
    // Kept so that the tests can leave the ambient source out when they search the world for
    // pooled ones.
    Sound::AudioSource* ambientSource = nullptr;
    SoundPlayerService* service = nullptr;
};

}  // namespace

TEST_F(SoundPlayerServiceTest, CoinsEveryFramePlayAtMostElevenCopiesUntilOneEnds) {
    int most = 0;
    // The loop stops at 28 frames, before the first 30-frame copy can end, so the count can only
    // grow. Requests 1 to 11 are played and 12 to 28 are dropped.
    for (int frame = 0; frame < 28; ++frame) {
        service->Play(SoundType::GetCoins);
        most = std::max(most, service->PlayingCount(SoundType::GetCoins));
        Step();
    }
    EXPECT_EQ(most, SoundPlayerService::DuplicateSoundLimit + 1);
    EXPECT_EQ(service->PoolSize(), 11u);  // ten made at start, one more for the eleventh copy
    // Once the first copies have ended, requests are heard again, from freed pooled objects.
    Step(10);
    // Now 38 frames have passed since the first request, so the copies started in the earliest
    // frames are over while the latest may still sound.
    EXPECT_LT(service->PlayingCount(SoundType::GetCoins), 11);
    service->Play(SoundType::GetCoins);
    EXPECT_EQ(service->PoolSize(), 11u);
    // Longer than the 30 frames of a clip, so even the copy just started has ended.
    Step(40);
    EXPECT_EQ(service->PlayingCount(SoundType::GetCoins), 0);
}

TEST_F(SoundPlayerServiceTest, TypeWithoutClipsPlaysNothingAndLeavesThePoolAlone) {
    // No Step runs in between, so no click can end and free its object. Taking an object for the
    // next request would have to grow the pool to 11, which is what the size check after it would
    // catch.
    for (int i = 0; i < 10; ++i) service->Play(SoundType::ButtonClickType1);  // every pooled object busy
    ASSERT_EQ(service->PoolSize(), 10u);
    service->Play(SoundType::EndGameConfetti);
    EXPECT_EQ(service->PoolSize(), 10u);
    EXPECT_EQ(service->PlayingCount(SoundType::EndGameConfetti), 0);
}

TEST_F(SoundPlayerServiceTest, VolumePitchAndMuteOfOneSound) {
    settings->SoundVolume.SetValue(0.5f);
    // The third argument scales the volume and the fourth is the pitch. The flag is false here, so
    // the pitch must come out exactly as given.
    service->Play(SoundType::GetCoins, false, 2.0f, 1.5f);
    std::vector<Sound::AudioSource*> playing;
    for (auto* source : world().FindObjectsOfType<Sound::AudioSource>())
        if (source != ambientSource && source->isPlaying()) playing.push_back(source);
    ASSERT_EQ(playing.size(), 1u);
    // Setting, clip volume and call volume are multiplied: 0.5 * 0.6 * 2.0 = 0.6.
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.5f * 0.6f * 2.0f);
    EXPECT_FLOAT_EQ(playing[0]->pitch(), 1.5f);

    // With the flag true the pitch may vary, so a range is checked over twenty plays. Sources that
    // have finished are checked too, since they are matched by clip and not by isPlaying.
    for (int i = 0; i < 20; ++i) {
        service->Play(SoundType::ButtonClickType1, true);
        Step();
    }
    for (auto* source : world().FindObjectsOfType<Sound::AudioSource>())
        if (source != ambientSource && source->clip() == clickClip) {
            EXPECT_GE(source->pitch(), 0.8f);
            EXPECT_LE(source->pitch(), 1.2f);
        }

    // Muted sounds still play (and count); lifting the mute reaches the ones still playing.
    service->Mute(true);
    service->Play(SoundType::GetCoins);
    // The ambient source is not part of the pool, yet the mute has to reach it as well.
    EXPECT_TRUE(ambientSource->mute());
    int mutedPlaying = 0;
    for (auto* source : world().FindObjectsOfType<Sound::AudioSource>())
        if (source->isPlaying() && source->mute()) ++mutedPlaying;
    EXPECT_GE(mutedPlaying, 1);
    service->Mute(false);
    // Idle sources are included: one left muted would silence the next sound that reuses it.
    for (auto* source : world().FindObjectsOfType<Sound::AudioSource>()) EXPECT_FALSE(source->mute());
}

TEST_F(SoundPlayerServiceTest, AmbientVolumeFollowsTheMusicVolumeSetting) {
    // The music volume before anything sets it.
    EXPECT_FLOAT_EQ(ambientSource->volume(), 0.8f);
    settings->MusicVolume.SetValue(0.3f);
    // No Step in between: the change arrives through the setting's event and not by polling each
    // frame.
    EXPECT_FLOAT_EQ(ambientSource->volume(), 0.3f);
    // The settings outlive the service here, so a subscription left behind would call into a
    // destroyed component.
    Destroy(&service->gameObject());
    Step();
    EXPECT_FALSE(settings->MusicVolume.ChangedEvent.HasSubscribers());
}

class AmbientSoundTest : public Kestrum::Tests::EngineFixture {};

TEST_F(AmbientSoundTest, PlaysARandomClipWhenSilentOnceInitialized) {
    auto* object = GameObject::Create("Ambient");
    auto* source = object->AddComponent<Sound::AudioSource>();
    auto* ambient = object->AddComponent<Sound::AmbientSound>();
    auto a = SilentClip("a", 0.2f), b = SilentClip("b", 0.2f);
    ambient->_clips = {a, b};
    ambient->_audioSource = source;
    // Clips and source are in place, but nothing may start before Initialize.
    Step(3);
    EXPECT_FALSE(source->isPlaying());
    ambient->Initialize();
    std::set<std::string> heard;
    // 400 frames are about 6.7 s, or some 33 clips of 12 frames each, enough for both names to
    // turn up. The source must be playing after every single frame, so the next clip has to start
    // in the frame in which the last one is found ended.
    for (int i = 0; i < 400; ++i) {
        Step();
        EXPECT_TRUE(source->isPlaying());
        heard.insert(source->clip()->name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b"}));
}

TEST_F(AmbientSoundTest, LoopsNamedByPathAreNotDecodedWhileNothingCanBeHeard) {
    // The rest of the test means nothing if sound can be heard, so it stops here in that case.
    ASSERT_FALSE(Sound::AudioSource::CanBeHeard()) << "the headless engine plays through the silent backend";
    auto* object = GameObject::Create("Ambient");
    auto* source = object->AddComponent<Sound::AudioSource>();
    auto* ambient = object->AddComponent<Sound::AmbientSound>();
    ambient->_clipPaths = Sound::AmbientSound::ShippedClipPaths();
    ASSERT_FALSE(ambient->_clipPaths.empty());
    ambient->_audioSource = source;
    ambient->Initialize();
    Step(30);
    EXPECT_FALSE(source->isPlaying());
    // A null clip shows that none was even assigned, which silence alone would not prove.
    EXPECT_EQ(source->clip(), nullptr);
}

TEST(ShippedSoundsTest, EverySoundTypeHasClipsAndAmbientMusicIsShipped) {
    auto storage = Sound::SoundStorage::Load();
    ASSERT_NE(storage, nullptr);
    for (SoundType type : Sound::AllSoundTypes) {
        const auto* settings = storage->GetSettings(type);
        // ASSERT and not EXPECT, because the pointer is dereferenced just below.
        ASSERT_NE(settings, nullptr) << Sound::ToString(type);
        ASSERT_NE(settings->audioClip, nullptr);
        EXPECT_GT(settings->audioClip->length(), 0.02f) << Sound::ToString(type);
        EXPECT_LT(settings->audioClip->length(), 3.0f) << Sound::ToString(type);
    }
    auto ambient = Sound::AmbientSound::ShippedClipPaths();
    EXPECT_GE(ambient.size(), 2u);
    for (auto& path : ambient) {
        auto clip = Sound::AudioClip::LoadAsync(path);
        ASSERT_TRUE(clip) << path;
        // Each file gets its own ten seconds, so a load that never finishes fails the test instead
        // of hanging it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (clip->loadState() == Kestrum::Engine::AudioDataLoadState::Loading &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The wait also ends on a failed load or at the deadline, so the state is checked before
        // length and frequency are read.
        ASSERT_EQ(clip->loadState(), Kestrum::Engine::AudioDataLoadState::Loaded) << clip->name();
        EXPECT_GT(clip->length(), 10.0f) << clip->name();
        EXPECT_EQ(clip->frequency(), 22050);
    }
}
