#pragma once
// Places its children one below the other, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Kestrum::Engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
};

}  // namespace Kestrum::Engine
