#pragma once
// The lobby's main screen: on its first frame it initialises its model selection and may open
// one promotional window.
#include "engine/scene/Object.h"
#include "lobby/navigation/BaseScreenView.h"
#include "lobby/screens/PromotionalWindows.h"
#include "lobby/selection/BaseModelSelectionView.h"

namespace Kestrum::ApplicationState::LobbyState::Screens {

class LobbyScreenView final : public Navigation::BaseScreenView {
public:
    Engine::Ref<Selection::BaseModelSelectionView> modelSelectionView;

    /// The window this lobby start opened, or None.
    PromotionalWindow OpenedPromotionalWindow() const { return _opened; }

    void Start() override;

private:
    void TryShowPromotionalWindows();
    PromotionalWindow _opened = PromotionalWindow::None;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
