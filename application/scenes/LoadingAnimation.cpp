/*
 * Picks the loading word once in Awake and then animates the dots behind it from a routine started
 * in OnEnable. The translations have to be filled in before Awake runs, since they are not looked
 * at again.
 */
#include "application/scenes/LoadingAnimation.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Kestrum::Infrastructure::Scenes {

std::vector<Translation> DefaultLoadingTranslations() {
    return {{"English", "Loading"},  {"Russian", "Загрузка"},      {"German", "Wird geladen"}, {"French", "Chargement"},
            {"Spanish", "Cargando"}, {"Portuguese", "Carregando"}, {"Italian", "Caricamento"}};
}

void LoadingAnimation::Awake() {
    std::string language = Engine::ToString(Engine::Application::systemLanguage());
    const Translation* chosen = nullptr;
    for (auto& t : _loadingTranslation)
        if (t.Language == language) {
            chosen = &t;
            break;
        }
    // English is the second choice. If that is missing too, _loadingString stays empty and the
    // label shows dots alone.
    if (!chosen)
        for (auto& t : _loadingTranslation)
            if (t.Language == "English") {
                chosen = &t;
                break;
            }
    if (!chosen) {
        Engine::Log::Error("[LoadingAnimation] No loading text for {0} and none for English", language);
        return;
    }
    _loadingString = chosen->Value;
}

void LoadingAnimation::OnEnable() { StartRoutine(Animate()); }

Engine::Routine LoadingAnimation::Animate() {
    int dots = 3;
    while (true) {
        _currentText = _loadingString + std::string(static_cast<std::size_t>(dots), '.');
        if (_loeadingText) _loeadingText->SetText(_currentText);
        // The count runs 3, 0, 1, 2 and then 3 again. At speed 3 each step lasts a third of a
        // second, so a full round takes about 1.33 seconds.
        dots = (dots + 1) % 4;
        co_await Engine::WaitForSecondsRealtime(1.0f / speed);
    }
}

}  // namespace Kestrum::Infrastructure::Scenes
