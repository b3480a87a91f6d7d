#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "lobby/navigation/NavigationButtonBase.h"

namespace Kestrum::Engine {
class Image;
class Sprite;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Navigation {

/// The shelf layout's bar button: the selected one has a bigger icon, its own background and a
/// white label; the others a light blue one.
class NavigationButtonVariantB final : public NavigationButtonBase {
public:
    static constexpr float SelectedIconScale = 1.2f;
    static inline const glm::vec4 SelectedLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const glm::vec4 UnselectedLabelColor{74.0f / 255.0f, 172.0f / 255.0f, 247.0f / 255.0f, 1.0f};

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> label;
    std::shared_ptr<Engine::Sprite> unselectedSprite;
    std::shared_ptr<Engine::Sprite> selectedSprite;

    /// Also takes its own image and starts unselected.
    void Initialize() override;
    void SetSelected() override;
    void SetUnSelected() override;

private:
    void Apply(float iconScale, const std::shared_ptr<Engine::Sprite>& sprite, const glm::vec4& labelColor);

    Engine::Ref<Engine::Image> _image;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
