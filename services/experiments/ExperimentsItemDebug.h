#pragma once
// One row of the experiments' debug canvas: a key's name and its value in a field. Ending an edit
// takes the field as a whole number and sets the key's value for this run and the next ones; any
// other text puts the value back.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/experiments/ConfigKey.h"

namespace Kestrum::Meta::Experiments {

class ExperimentsItemDebug final : public Engine::Component {
public:
    Engine::Ref<Engine::Text> _keyName;
    Engine::Ref<Engine::InputField> _value;

    /// Shows `entry` and starts listening to the field.
    void Setup(const ConfigData& entry);
    const std::string& keyName() const { return _key; }

    void OnDestroy() override;

private:
    void OnEndEdit(const std::string& text);

    std::string _key;
    std::int32_t _shownValue = 0;
};

}  // namespace Kestrum::Meta::Experiments
