#include "app/dev/LobbyDevScene.h"

#include <memory>
#include <optional>
#include <string>

#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/WindowService.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

/// Answers "lobby_config" with the carousel layout (other keys: no remote value).
class CarouselLobbyConfig final : public Links::IRemoteConfigLink {
public:
    std::optional<std::string> GetString(const std::string& key) override {
        if (key == "lobby_config") return std::string(R"({"ConfigName":"carousel","LobbyVariantType":0})");
        return std::nullopt;
    }
};

class LobbyShowcase final : public Component {
public:
    bool carousel = false;
    bool openSettings = false;
    static constexpr int FramesInLobby = 90;

    void Update() override {
        if (!_started) {
            _started = true;
            Storage::DataStorageService save;
            save.SetInt("tutorial_completed", 1);
            save.SetInt("tutorial_completed_2", 1);
            if (carousel)
                Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(
                    std::static_pointer_cast<Links::IRemoteConfigLink>(std::make_shared<CarouselLobbyConfig>()));
            World::Instance()->LoadScene("ApplicationStarter");
            return;
        }
        if (_shown || !openSettings) return;
        auto* scenes = Links::FindLink<Scenes::IScenesManager>();
        if (!scenes || scenes->CurrentScene() != Scenes::Scene::Lobby || ++_lobbyFrames < FramesInLobby) return;
        _shown = true;
        if (auto* windows = Links::FindLink<Windows::WindowService>())
            windows->ShowWindow(Windows::WindowType::Settings);
    }

private:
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
