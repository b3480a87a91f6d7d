/*
 * Builds the technical windows once, in the constructor, from template names in the assets
 * references, and afterwards only looks them up to show or hide them. Build makes the canvas
 * first, because the windows are instantiated under it; without a canvas there are no windows. A
 * bad entry in the window list is skipped and the rest still load.
 */
#include "application/windows/TechWindowService.h"

#include <string>
#include <vector>

#include "application/assets/IAssetsCoreService.h"
#include "application/assets/TemplateCatalogue.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/BaseTechWindow.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Windows {

namespace {

/// A template name of the references, or empty when the member is absent or not a name.
std::string NameAt(const nlohmann::json& json, const char* member) {
    // The type check matters: get on a member that is not a string would throw.
    auto it = json.find(member);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

TechWindowService::TechWindowService()
    : TechWindowService(Services::ServicesProvider::GetService<Assets::IAssetsCoreService>()) {}

TechWindowService::TechWindowService(Assets::IAssetsCoreService* assets) { Build(assets); }

void TechWindowService::Build(Assets::IAssetsCoreService* assets) {
    const nlohmann::json* references = assets ? assets->AssetsReferences() : nullptr;
    // A missing service, missing references and a value that is not an object end the same way:
    // the map stays empty, Show answers null and Hide does nothing.
    if (!references || !references->is_object()) {
        Engine::Log::Error("[TechWindowService] No assets references: technical windows are off");
        return;
    }
    const std::string canvasName = NameAt(*references, "TechWindowCanvasTemplate");
    auto canvasTemplate = canvasName.empty() ? nullptr : Assets::TemplateCatalogue::Find(canvasName);
    if (!canvasTemplate) {
        Engine::Log::Error("[TechWindowService] The assets references name no technical canvas template");
        return;
    }
    Engine::GameObject* container = Engine::Instantiate(*canvasTemplate);
    if (!container) return;
    // Keeping the canvas across scene loads keeps the windows too, as they are its children.
    Engine::DontDestroyOnLoad(*container);
    _container = container;

    auto list = references->find("TechWindowsTemplates");
    // The canvas is already stored here, so without a list the service has a container and no
    // windows.
    if (list == references->end() || !list->is_array()) return;
    for (const auto& entry : *list) {
        auto windowTemplate = entry.is_string() ? Assets::TemplateCatalogue::Find(entry.get<std::string>()) : nullptr;
        if (!windowTemplate) continue;
        Engine::GameObject* copy = Engine::Instantiate(*windowTemplate, &container->transform());
        auto* window = copy ? copy->GetComponent<BaseTechWindow>() : nullptr;
        if (!window) {
            Engine::Log::Error("[TechWindowService] Template {0} has no technical window at its root",
                               windowTemplate->name());
            // The copy already hangs under the lasting canvas, so a rejected one has to be
            // destroyed or it would stay there.
            if (copy) Engine::Destroy(copy);
            continue;
        }
        // The type is known only from the component, so a duplicate shows up after its copy is
        // made. With two NoInternet entries the second copy is destroyed.
        if (_windows.contains(window->WindowType)) {
            Engine::Log::Error("[TechWindowService] Technical window {0} is listed twice; the first is kept",
                               ToString(window->WindowType));
            Engine::Destroy(copy);
            continue;
        }
        window->Init(*this);
        _windows.emplace(window->WindowType, window);
    }
}

BaseTechWindow* TechWindowService::Window(TechWindowType type) const {
    auto it = _windows.find(type);
    return it == _windows.end() ? nullptr : it->second.Get();
}

BaseTechWindow* TechWindowService::Show(TechWindowType type, bool instant) {
    BaseTechWindow* window = Window(type);
    if (window) window->ShowWindow(instant);
    return window;
}

void TechWindowService::Hide(TechWindowType type, bool instant) {
    if (BaseTechWindow* window = Window(type)) window->HideWindow(instant);
}

}  // namespace Kestrum::Infrastructure::Windows
