#pragma once
// Plays a configured sound type; bound to a button's click.
#include "application/sound/SoundType.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Sound {

class SoundPlayButtonComponent final : public Engine::Component {
public:
    SoundType soundType = SoundType::ButtonClickType1;

    void Play();
};

}  // namespace Kestrum::Infrastructure::Sound
