#pragma once
// Places its children side by side, left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Kestrum::Engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
};

}  // namespace Kestrum::Engine
