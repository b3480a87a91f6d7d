#pragma once
// Keeps the technical windows on their own canvas, made once during start and kept across scene
// loads. The canvas and the windows are the templates named by the assets references
// ("AssetsConfig/AssetsReferences": "TechWindowCanvasTemplate" and "TechWindowsTemplates", names of
// the template catalogue).
#include <map>

#include "application/windows/ITechWindowService.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::Infrastructure::Assets {
class IAssetsCoreService;
}

namespace Kestrum::Infrastructure::Windows {

class TechWindowService final : public ITechWindowService {
public:
    /// The technical canvas sorts above every scene's UI and the loading screen.
    static constexpr int CanvasSortingOrder = 1100;

    /// Takes the assets service from the service registry.
    TechWindowService();
    explicit TechWindowService(Assets::IAssetsCoreService* assets);

    BaseTechWindow* Show(TechWindowType type, bool instant = false) override;
    void Hide(TechWindowType type, bool instant = false) override;

    /// The technical canvas, or null when the references name none.
    Engine::GameObject* Container() const { return _container; }
    /// The window of `type`, or null.
    BaseTechWindow* Window(TechWindowType type) const;

private:
    void Build(Assets::IAssetsCoreService* assets);

    std::map<TechWindowType, Engine::Ref<BaseTechWindow>> _windows;
    Engine::Ref<Engine::GameObject> _container;
};

}  // namespace Kestrum::Infrastructure::Windows
