#pragma once
// Shows the localized text of one key on the text label of its object, optionally formatted with
// arguments ({0}, {1}, ...), and follows language changes.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::Localization {

/// Settings of LocalizeText: what a copy made by Instantiate keeps.
class LocalizeTextSettings {
public:
    std::string _localizationKey;
    /// The label it writes; the Text on its own object when none is set.
    Engine::Ref<Engine::Text> _text;

protected:
    std::vector<std::string> _formatEntries;
    bool _localized = false;
    std::string _shownText;
};

class LocalizeText final : public Engine::Component, public LocalizeTextSettings {
public:
    LocalizeText() = default;
    /// Copies the key, the arguments and the label; the copy follows language changes on its own.
    LocalizeText(const LocalizeText& other);

    /// Shows `key` without arguments.
    void Localize(const std::string& key);
    /// Shows `key` formatted with `formatEntries`.
    void Localize(const std::string& key, std::vector<std::string> formatEntries);
    /// Shows `key` formatted with any values, kept as their text.
    template <class... A>
    requires(sizeof...(A) > 0) void LocalizeWith(const std::string& key, const A&... values) {
        Localize(key, std::vector<std::string>{Engine::Format("{0}", values)...});
    }
    /// Shows the stored key with the stored arguments again.
    void Relocalize();

    const std::string& shownText() const { return _shownText; }
    bool isLocalized() const { return _localized; }
    const std::vector<std::string>& formatEntries() const { return _formatEntries; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_text); }

private:
    void Show(const std::string& key);
    void SetText(const std::string& text);

    bool _started = false;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::Infrastructure::Localization
