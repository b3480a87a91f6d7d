#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::Scenes {

/// The word for "loading" in one language.
struct Translation {
    std::string Language;
    std::string Value;
};

/// The loading screen's text: the word for "loading" in the system language with 0 to 3 dots.
class LoadingAnimation final : public Engine::Component {
public:
    std::vector<Translation> _loadingTranslation;
    /// Dot steps per second (real time).
    float speed = 3.0f;
    /// The label that shows the text.
    Engine::Ref<Engine::Text> _loeadingText;

    const std::string& loadingString() const { return _loadingString; }
    const std::string& currentText() const { return _currentText; }

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Animate();
    std::string _loadingString;
    std::string _currentText;
};

/// The loading word in the languages the game ships.
std::vector<Translation> DefaultLoadingTranslations();

}  // namespace Kestrum::Infrastructure::Scenes
