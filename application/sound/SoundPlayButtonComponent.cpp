/*
 * Forwards a click to the sound service with a random pitch, which makes the last argument
 * irrelevant; without the service nothing plays.
 */
#include "application/sound/SoundPlayButtonComponent.h"

#include "application/services/ServicesProvider.h"
#include "application/sound/SoundPlayerService.h"

namespace Kestrum::Infrastructure::Sound {

void SoundPlayButtonComponent::Play() {
    if (auto* service = Services::ServicesProvider::RequireService<SoundPlayerService>("SoundPlayButtonComponent"))
        service->Play(soundType, true, 1.0f, 1.0f);
}

}  // namespace Kestrum::Infrastructure::Sound
