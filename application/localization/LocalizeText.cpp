/*
 * Keeps a label in step with a localization key and its arguments. The Localize overloads and
 * Relocalize go through Show, which stores the key, looks up the pattern, fills in the arguments
 * and hands the result to SetText. Start shows the key if that has not happened yet and then
 * subscribes to language changes.
 */
#include "application/localization/LocalizeText.h"

#include "application/localization/LocalizationManager.h"

namespace Kestrum::Infrastructure::Localization {

// _started and _subscription are not taken over, so the copy subscribes in its own Start and never
// holds the other object's subscription.
LocalizeText::LocalizeText(const LocalizeText& other) : Component(other), LocalizeTextSettings(other) {}

void LocalizeText::Awake() {
    if (!_text) _text = GetComponent<Engine::Text>();
}

void LocalizeText::Localize(const std::string& key) {
    if (!_formatEntries.empty()) _formatEntries.clear();
    Show(key);
}

void LocalizeText::Localize(const std::string& key, std::vector<std::string> formatEntries) {
    _formatEntries = std::move(formatEntries);
    Show(key);
}

void LocalizeText::Relocalize() { Show(_localizationKey); }

void LocalizeText::Show(const std::string& key) {
    _localizationKey = key;
    // An empty key blanks the label and leaves _localized as it was.
    if (key.empty()) {
        SetText(std::string());
        return;
    }
    const std::string pattern = LocalizationManager::Localize(key);
    std::vector<Engine::FormatArg> args;
    args.reserve(_formatEntries.size());
    for (auto& entry : _formatEntries) args.emplace_back(entry);
    SetText(Engine::FormatArgs(pattern, args.data(), args.size()));
    _localized = true;
}

void LocalizeText::SetText(const std::string& text) {
    _shownText = text;
    // Localize may be called before Awake has found the label, so it is looked up here as well.
    if (!_text) _text = GetComponent<Engine::Text>();
    if (_text) _text->SetText(text);
}

void LocalizeText::OnEnable() {
    // Shown again before it ever showed its key (Start covers the first time).
    if (_started && !_localized) Show(_localizationKey);
}

void LocalizeText::Start() {
    _started = true;
    if (!_localized) Show(_localizationKey);
    _subscription = LocalizationManager::LocalizationChanged.Subscribe([this] { Relocalize(); });
}

void LocalizeText::OnDestroy() {
    // The subscribed lambda holds this, so it must be gone before the object is. The id 0 means
    // not subscribed.
    if (_subscription) LocalizationManager::LocalizationChanged.Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace Kestrum::Infrastructure::Localization
