#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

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
    /// Called with every new text; the screen's label shows it.
    std::function<void(const std::string&)> _loeadingText;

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
