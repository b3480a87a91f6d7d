/*
 * Lets the building game play sounds and read the shake switch through two small links that stand
 * between it and the application's services. RegisterGameLinks puts the links into
 * ServicesProvider. The links hold no state and look their service up again on every call, so they
 * fall back quietly when it is gone.
 */
#include "game/scene/GameSceneLinks.h"

#include <memory>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "application/sound/SoundPlayerService.h"

namespace Kestrum::ApplicationState::GameState::Scene {

namespace {

using Infrastructure::Services::ServicesProvider;

class SoundPlayerLink final : public Infrastructure::Links::ISoundLink {
public:
    void Play(Infrastructure::Links::GameSound sound, bool randomPitch, float volumeMultiplier, float pitchMultiplier) override {
        // The player lives on the start scene's long-lived object; looked up each time so a
        // replaced player is found.
        if (!ServicesProvider::HasService<Infrastructure::Sound::SoundPlayerService>()) return;
        auto* player = ServicesProvider::GetService<Infrastructure::Sound::SoundPlayerService>();
        // The sound crosses over by its number alone, so GameSound and SoundType must give the
        // same sound the same value; a new entry in one needs its match in the other.
        if (player)
            player->Play(static_cast<Infrastructure::Sound::SoundType>(static_cast<std::int32_t>(sound)), randomPitch, volumeMultiplier,
                         pitchMultiplier);
    }
};

class SettingsLink final : public Infrastructure::Links::ISettingsLink {
public:
    bool Shake() const override {
        if (!ServicesProvider::HasService<Infrastructure::Settings::SettingsManager>()) return true;
        auto* settings = ServicesProvider::GetService<Infrastructure::Settings::SettingsManager>();
        // Shake counts as on unless settings exist and switch it off.
        return !settings || settings->Shake.Value();
    }
};

}  // namespace

void RegisterGameLinks() {
    // A call made before the sound player exists registers nothing here, and a later call can
    // still add the link.
    if (!ServicesProvider::HasService<Infrastructure::Links::ISoundLink>() &&
        ServicesProvider::HasService<Infrastructure::Sound::SoundPlayerService>())
        ServicesProvider::RegisterService<Infrastructure::Links::ISoundLink>(std::make_shared<SoundPlayerLink>());
    if (!ServicesProvider::HasService<Infrastructure::Links::ISettingsLink>() &&
        ServicesProvider::HasService<Infrastructure::Settings::SettingsManager>())
        ServicesProvider::RegisterService<Infrastructure::Links::ISettingsLink>(std::make_shared<SettingsLink>());
}

}  // namespace Kestrum::ApplicationState::GameState::Scene
