#pragma once
// Hides its object (a gems counter) on its first frame when the player has no gems.
#include <cstdint>

#include "engine/scene/Component.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::Infrastructure::ItemViews {

class GemsEmptyHandler final : public Engine::Component {
public:
    GemsEmptyHandler() = default;
    GemsEmptyHandler(const GemsEmptyHandler& other) = default;

    std::int32_t _gemsId = Items::ItemIds::Gems;

    void Start() override;
};

}  // namespace Kestrum::Infrastructure::ItemViews
