/*
 * Runs the rate prompt from show to close. OnShow resets the rating and wires the buttons, a star
 * click goes through SetSelectedStars, and the rate button leads to OpenRateInMarket, which either
 * closes at once or hands over to the mechanics and closes from their callback. The selected count
 * carries the rating between these steps.
 */
#include "meta/rate/RateGameWindow.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/ExternalLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/rate/StoreReviewRateMechanics.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Meta::Rate {

// Beyond the base, only the settings are copied: the copy's rating starts at 0, and a mechanics
// object that is already set is shared with it.
RateGameWindow::RateGameWindow(const RateGameWindow& other) : BaseWindow(other), RateGameWindowSettings(other) {}

void RateGameWindow::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(_starList, _enabledRateButton, _disabledRateButton, _contentGroup, laterButton);
}

void RateGameWindow::OnShow() {
    if (!mechanics)
        mechanics =
            std::make_shared<StoreReviewRateMechanics>(Infrastructure::Settings::ExternalLinks::Load().storePage);
    if (_contentGroup) _contentGroup->SetInteractable(true);
    // A window shown again starts unrated, so its rate button stays disabled until a star is
    // picked.
    SetSelectedStars(0);

    // Each button's listener is tagged with this window and removed with it in OnHide.
    Unsubscribe();
    for (auto& star : _starList)
        if (star)
            if (auto* button = star->gameObject().GetComponent<Engine::Button>()) {
                const int order = star->GetOrder();
                button->onClick.Subscribe(this, [this, order] { SetSelectedStars(order); });
            }
    if (auto* rate = RateButton()) rate->onClick.Subscribe(this, [this] { OpenRateInMarket(); });
    if (laterButton) laterButton->onClick.Subscribe(this, [this] { SetRateLater(); });
}

void RateGameWindow::OnHide() { Unsubscribe(); }

Engine::Button* RateGameWindow::RateButton() const {
    return _enabledRateButton ? _enabledRateButton->GetComponent<Engine::Button>() : nullptr;
}

void RateGameWindow::Unsubscribe() {
    for (auto& star : _starList)
        if (star)
            if (auto* button = star->gameObject().GetComponent<Engine::Button>()) button->onClick.Unsubscribe(this);
    if (auto* rate = RateButton()) rate->onClick.Unsubscribe(this);
    if (laterButton) laterButton->onClick.Unsubscribe(this);
}

void RateGameWindow::SetSelectedStars(int count) {
    // Indexes start at 0 and ratings at 1: a count of 3 fills indexes 0, 1 and 2.
    for (std::size_t i = 0; i < _starList.size(); ++i)
        if (_starList[i]) _starList[i]->SetActive(static_cast<int>(i) < count);
    if (_enabledRateButton) _enabledRateButton->SetActive(count > 0);
    if (_disabledRateButton) _disabledRateButton->SetActive(count <= 0);
    _selectedStars = count;
}

void RateGameWindow::SetRateLater() { Close(); }

void RateGameWindow::OpenRateInMarket() {
    // Stored ahead of the rating check, so the early return below leaves the flag set too.
    if (auto* storage =
            Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Storage::IDataStorageService>(
                "RateGameWindow"))
        storage->SetInt(AlreadyRatedKey, 1);
    if (_selectedStars < StoreRatingFrom || !mechanics) {
        Engine::Log::Info("[GameRate] SelectedStars < 4, closing rate window without store redirect");
        Close();
        return;
    }
    if (_contentGroup) _contentGroup->SetInteractable(false);
    Engine::Log::Info("[GameRate] Starting native rate mechanics: {0}", mechanics->Name());
    // The callback may come after the window is gone, so it holds a Ref and tests it first. With
    // StoreReviewRateMechanics it runs before Rate returns, so the content is interactive again by
    // then.
    Engine::Ref<RateGameWindow> self(this);
    mechanics->Rate([self] {
        if (!self) return;
        if (self->_contentGroup) self->_contentGroup->SetInteractable(true);
        self->Close();
    });
}

}  // namespace Kestrum::Meta::Rate
