#pragma once
// An edge shade of the shop's scroll view: the top one shows while the list is scrolled away from
// its top, the bottom one while there is more below.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Image;
class ScrollRect;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ScollViewMask final : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollRect> scrollView;
    Engine::Ref<Engine::Image> maskImage;
    bool isTop = false;

    void Update() override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
