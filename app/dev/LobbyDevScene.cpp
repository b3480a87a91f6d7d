#include "app/dev/LobbyDevScene.h"

#include <memory>
#include <optional>
#include <string>

#include "app/dev/LobbyShowcaseSteps.h"
#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/WindowService.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

/// Answers "lobby_config" with the carousel layout; other keys from the remote values it stands in
/// front of.
class CarouselLobbyConfig final : public Links::IRemoteConfigLink {
public:
    Links::IRemoteConfigLink* others = nullptr;
    std::optional<std::string> GetString(const std::string& key) override {
        if (key == "lobby_config") return std::string(R"({"ConfigName":"carousel","LobbyVariantType":0})");
        return others ? others->GetString(key) : std::nullopt;
    }
};

class LobbyShowcase final : public Component {
public:
    bool carousel = false;
    bool openSettings = false;

    void Update() override {
        if (!_started) {
            _started = true;
            StartPastTheLobbyTutorials();
            return;
        }
        // The start sequence registers the remote values a few frames before it makes the lobby
        // factory: the carousel's answer goes in front of them as soon as they are there.
        if (carousel && !_carousel && Links::FindLink<Links::IRemoteConfigLink>()) {
            _carousel = std::make_shared<CarouselLobbyConfig>();
            _carousel->others = Links::FindLink<Links::IRemoteConfigLink>();
            Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(
                std::static_pointer_cast<Links::IRemoteConfigLink>(_carousel));
        }
        if (_shown || !openSettings) return;
        if (!LobbyShownLongEnough(_lobbyFrames)) return;
        _shown = true;
        if (auto* windows = Links::FindLink<Windows::WindowService>())
            windows->ShowWindow(Windows::WindowType::Settings);
    }

private:
    std::shared_ptr<CarouselLobbyConfig> _carousel;
    bool _started = false;
    bool _shown = false;
    int _lobbyFrames = 0;
};

void BuildShowcase(bool carousel, bool openSettings) {
    auto* object = GameObject::Create("LobbyShowcase");
    DontDestroyOnLoad(*object);
    auto* showcase = object->AddComponent<LobbyShowcase>();
    showcase->carousel = carousel;
    showcase->openSettings = openSettings;
}

}  // namespace

void BuildLobbyDevScene(Scene&) { BuildShowcase(false, false); }
void BuildLobbyVariantADevScene(Scene&) { BuildShowcase(true, false); }
void BuildLobbySettingsDevScene(Scene&) { BuildShowcase(false, true); }

}  // namespace Kestrum::Dev
