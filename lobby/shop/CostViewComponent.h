#pragma once
// The price part of a shop card: either an amount of an item, or the free marker of a video price
// with the number of videos still to watch (shown only while more than one is left).
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class GameObject;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::ItemEntities {
class ItemEntity;
}

namespace Kestrum::ApplicationState::LobbyState::Shop {

class CostCurrencyViewComponent;

class CostViewComponent final : public Engine::Component {
public:
    /// The video price's marker (a play sign with "Free").
    Engine::Ref<Engine::GameObject> _freeMarker;
    /// The marker's text; optional.
    Engine::Ref<Engine::Text> _freePrice;
    /// The videos still to watch, on a badge of its own.
    Engine::Ref<Engine::GameObject> _viewsLeftBadge;
    Engine::Ref<Engine::Text> _viewsLeftLabel;
    Engine::Ref<CostCurrencyViewComponent> _costCurrencyViewComponent;

    void ShowItemCost(const Infrastructure::ItemEntities::ItemEntity& cost);
    void ShowViewsLeft(std::int32_t viewsLeft);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
