/*
 * Keeps a text field, the shown number and a stored experiment value in step. Setup fills the row
 * and listens to the field; an edit that parses goes on to ExperimentsConfig, and any other is
 * overwritten with the last good number.
 */
#include "services/experiments/ExperimentsItemDebug.h"

#include <charconv>

#include "engine/core/Log.h"
#include "services/experiments/ExperimentsConfig.h"

namespace Kestrum::Meta::Experiments {

void ExperimentsItemDebug::Setup(const ConfigData& entry) {
    _key = ToString(entry._key);
    _shownValue = entry._value;
    if (_keyName) _keyName->SetText(_key);
    if (!_value) return;
    _value->SetTextWithoutNotify(std::to_string(_shownValue));
    // Dropping the old handler first keeps a second Setup on the same row from handling one edit
    // twice.
    _value->onEndEdit.Unsubscribe(this);
    _value->onEndEdit.Subscribe(this, [this](const std::string& text) { OnEndEdit(text); });
}

void ExperimentsItemDebug::OnEndEdit(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", where parsing stops after 12; 3000000000 fails as out of range
    // for 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Engine::Log::Warning("[ExperimentsItemDebug] {0}: \"{1}\" is not a whole number; the value stays {2}", _key,
                             text, _shownValue);
        if (_value) _value->SetTextWithoutNotify(std::to_string(_shownValue));
        return;
    }
    _shownValue = value;
    ExperimentsConfig::SetValue(_key, value);
}

void ExperimentsItemDebug::OnDestroy() {
    if (_value) _value->onEndEdit.Unsubscribe(this);
}

}  // namespace Kestrum::Meta::Experiments
