#include "meta/rate/RateGameWindow.h"

#include "application/links/Links.h"
#include "application/settings/ExternalLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/rate/StoreReviewRateMechanics.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Meta::Rate {

RateGameWindow::RateGameWindow(const RateGameWindow& other)
    : BaseWindow(other),
      _starList(other._starList),
      _enabledRateButton(other._enabledRateButton),
      _disabledRateButton(other._disabledRateButton),
      _contentGroup(other._contentGroup),
      laterButton(other.laterButton),
      mechanics(other.mechanics) {}

void RateGameWindow::OnCloned(const Engine::CloneMap& map) {
    BaseWindow::OnCloned(map);
    for (auto& star : _starList) star = map.Map(star);
    _enabledRateButton = map.Map(_enabledRateButton);
    _disabledRateButton = map.Map(_disabledRateButton);
    _contentGroup = map.Map(_contentGroup);
    laterButton = map.Map(laterButton);
}

void RateGameWindow::OnShow() {
    if (!mechanics) mechanics = std::make_shared<StoreReviewRateMechanics>(Infrastructure::Settings::ExternalLinks::Load().storePage);
    if (_contentGroup) _contentGroup->SetInteractable(true);
    SetSelectedStars(0);

    Unsubscribe();
    Engine::Ref<RateGameWindow> self(this);
    auto click = [this](Engine::Button* button, std::function<void()> action) {
        if (!button) return;
        Engine::Ref<Engine::Button> ref(button);
        auto id = button->onClick.Subscribe(std::move(action));
        _unsubscribe.emplace_back([ref, id] {
            if (ref) ref->onClick.Unsubscribe(id);
        });
    };
    for (auto& star : _starList) {
        if (!star) continue;
        const int order = star->GetOrder();
        click(star->gameObject().GetComponent<Engine::Button>(), [self, order] {
            if (self) self->SetSelectedStars(order);
        });
    }
    if (_enabledRateButton)
        click(_enabledRateButton->GetComponent<Engine::Button>(), [self] {
            if (self) self->OpenRateInMarket();
        });
    click(laterButton.Get(), [self] {
        if (self) self->SetRateLater();
    });
}

void RateGameWindow::OnHide() { Unsubscribe(); }

void RateGameWindow::Unsubscribe() {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
}

void RateGameWindow::SetSelectedStars(int count) {
    for (std::size_t i = 0; i < _starList.size(); ++i)
        if (_starList[i]) _starList[i]->SetActive(static_cast<int>(i) < count);
    if (_enabledRateButton) _enabledRateButton->SetActive(count > 0);
    if (_disabledRateButton) _disabledRateButton->SetActive(count <= 0);
    _selectedStars = count;
}

void RateGameWindow::SetRateLater() { Close(); }

void RateGameWindow::OpenRateInMarket() {
    if (auto* storage = Infrastructure::Links::FindLink<Infrastructure::Storage::IDataStorageService>()) storage->SetInt(AlreadyRatedKey, 1);
    if (_selectedStars < StoreRatingFrom || !mechanics) {
        Engine::Log::Info("[GameRate] SelectedStars < 4, closing rate window without store redirect");
        Close();
        return;
    }
    if (_contentGroup) _contentGroup->SetInteractable(false);
    Engine::Log::Info("[GameRate] Starting native rate mechanics: {0}", mechanics->Name());
    Engine::Ref<RateGameWindow> self(this);
    mechanics->Rate([self] {
        if (!self) return;
        if (self->_contentGroup) self->_contentGroup->SetInteractable(true);
        self->Close();
    });
}

}  // namespace Kestrum::Meta::Rate
