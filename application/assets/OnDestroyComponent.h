#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Assets {

/// Tells its listeners when its object (or the component itself) is destroyed.
class OnDestroyComponent final : public Engine::Component {
public:
    Engine::Event<> OnDestroyEvent;
    void OnDestroy() override { OnDestroyEvent.Raise(); }
};

}  // namespace Kestrum::Infrastructure::Assets
