#pragma once
// The experiments' debug canvas: when it first runs it shows one row per experiment key of this
// run, with the key's name and its value in a field that can be edited.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/experiments/ExperimentsItemDebug.h"

namespace Kestrum::Meta::Experiments {

class ExperimentsCanvas final : public Engine::Component {
public:
    void Start() override;

    const std::vector<Engine::Ref<ExperimentsItemDebug>>& items() const { return _items; }

private:
    std::vector<Engine::Ref<ExperimentsItemDebug>> _items;
};

}  // namespace Kestrum::Meta::Experiments
