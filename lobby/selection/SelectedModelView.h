#pragma once
// The lobby's main screen until a layout's own selection arrives: the selected model's icon and
// name and one button that starts it (or continues it, or builds it again once finished).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "lobby/selection/BaseModelSelectionView.h"

namespace Kestrum::Engine {
class Image;
class Sprite;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class SelectedModelView final : public BaseModelSelectionView {
public:
    enum class Action { Play, Continue, Rebuild };

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Infrastructure::Localization::LocalizeText> nameLabel;
    Engine::Ref<Engine::Text> piecesLabel;
    Engine::Ref<Engine::Button> actionButton;
    /// The button's labels (a label and its shade): "ui_start", "ui_continue" or "ui_rebuild".
    std::vector<Engine::Ref<Infrastructure::Localization::LocalizeText>> actionLabels;

    void Initialize() override;
    void Dispose() override;
    Engine::Button* PlayButton() const override;

    Action CurrentAction() const { return _action; }
    /// The model shown; 0 before Initialize or when nothing is listed.
    std::int32_t ShownModelId() const { return _modelId; }

    /// A built-in image as a sprite (the model icons under "ItemsIcons/"); null when missing.
    static std::shared_ptr<Engine::Sprite> LoadIconSprite(const std::string& resourcePath);

private:
    void ShowSelectedModel();
    void OnActionClicked();

    Action _action = Action::Play;
    std::int32_t _modelId = 0;
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
