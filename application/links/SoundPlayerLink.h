/*
 * Adapts the sound seam to the player service by converting the sound's number and passing the
 * other arguments through. The service is borrowed, so it must outlive the link.
 */
#pragma once
// The building game's sounds played by the sound player service.
#include "application/links/Links.h"
#include "application/sound/SoundPlayerService.h"
#include "application/sound/SoundType.h"

namespace Kestrum::Infrastructure::Links {

class SoundPlayerLink final : public ISoundLink {
public:
    explicit SoundPlayerLink(Sound::SoundPlayerService& service) : _service(service) {}
    void Play(GameSound sound, bool randomPitch, float volumeMultiplier, float pitchMultiplier) override {
        // The cast keeps the number, so GetCoins arrives as 6; the two enums must stay aligned.
        _service.Play(static_cast<Sound::SoundType>(sound), randomPitch, volumeMultiplier, pitchMultiplier);
    }

private:
    Sound::SoundPlayerService& _service;
};

}  // namespace Kestrum::Infrastructure::Links
