#pragma once
// The rate prompt: five stars; a rating of 4 or 5 goes on to the store, a lower one just closes
// the window. Either way the player is not asked again ("already_rate_game" = 1); "Later" closes
// it and stores nothing.
#include <memory>
#include <vector>

#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "meta/rate/BaseRateMechanics.h"
#include "meta/rate/Star.h"

namespace Kestrum::Engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Rate {

/// Settings of RateGameWindow: what a copy made by Instantiate keeps.
struct RateGameWindowSettings {
    /// In order: the first star fills for a rating of 1.
    std::vector<Engine::Ref<Star>> _starList;
    Engine::Ref<Engine::GameObject> _enabledRateButton;
    Engine::Ref<Engine::GameObject> _disabledRateButton;
    /// The window's content: no input while the store flow runs.
    Engine::Ref<Engine::CanvasGroup> _contentGroup;
    Engine::Ref<Engine::Button> laterButton;
    /// How the rating reaches the store; the store page of "Settings/ExternalLinks" when none is set.
    std::shared_ptr<BaseRateMechanics> mechanics;
};

class RateGameWindow final : public Infrastructure::Windows::BaseWindow, public RateGameWindowSettings {
public:
    static constexpr const char* AlreadyRatedKey = "already_rate_game";
    static constexpr int StoreRatingFrom = 4;

    RateGameWindow() = default;
    RateGameWindow(const RateGameWindow& other);

    /// Fills the stars up to `count` and shows the rate button that fits.
    void SetSelectedStars(int count);
    void SetRateLater();
    void OpenRateInMarket();
    int SelectedStars() const { return _selectedStars; }

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Unsubscribe();
    Engine::Button* RateButton() const;
    int _selectedStars = 0;
};

}  // namespace Kestrum::Meta::Rate
