/*
 * Takes the player through two steps: opening the gift box, then claiming the model inside. OnShow
 * resets the visuals, closes at once if nothing can be claimed, and otherwise starts the
 * animations and listens to both buttons. Open fades the box out and then brings in the model and
 * the claim button; Claim adds the model to the items before telling the handler that the gift is
 * claimed. OnHide drops the subscriptions and running sequences.
 */
#include "meta/christmas/ChristmasEventRewardPopUp.h"

#include <string>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/ResourceSprites.h"
#include "application/toolkit/UiTweens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/christmas/ChristmasGiftHandler.h"
#include "meta/christmas/IChristmasEventService.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ProgressParameter.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;

// Copies the base and the settings, so a copy starts unopened, with no subscriptions or animations
// of its own.
ChristmasEventRewardPopUp::ChristmasEventRewardPopUp(const ChristmasEventRewardPopUp& other)
    : BaseWindow(other), ChristmasEventRewardPopUpSettings(other) {}

void ChristmasEventRewardPopUp::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(openButton, claimButton, openButtonPlaceholder, claimButtonPlaceholder, progressText, backgroundImage,
               maskImage, giftIconImage, giftRewardImage, sunAnimator);
}

void ChristmasEventRewardPopUp::OnShow() {
    auto* service = FindLink<IChristmasEventService>();
    auto* handler = service ? service->GiftHandler() : nullptr;
    // The closed-box look is set before the check below, so even a window that closes at once
    // doesn't show the model or the claim button.
    if (giftRewardImage) giftRewardImage->gameObject().SetActive(false);
    if (claimButton) claimButton->gameObject().SetActive(false);
    if (giftIconImage) giftIconImage->gameObject().SetActive(true);
    if (openButton) openButton->gameObject().SetActive(true);
    // Leaves before anything is subscribed or animated. Past this point the handler is set, and so
    // is the service it came from.
    if (!handler || !handler->CanClaim()) {
        Engine::Log::Warning("[ChristmasEventRewardPopUp] No gift can be claimed now; the window closes");
        Close();
        return;
    }
    const auto& gift = handler->GiftConfig();
    if (backgroundImage) {
        // Keeps the image's own colour and zeroes its alpha, so the fade to 0.75 over half a
        // second starts from fully transparent.
        backgroundImage->SetColor(glm::vec4(glm::vec3(backgroundImage->color()), 0.0f));
        Toolkit::TweenFade(*backgroundImage, 0.75f, 0.5f);
    }
    if (maskImage) {
        maskImage->SetColor(glm::vec4(glm::vec3(maskImage->color()), 0.0f));
        Toolkit::TweenFade(*maskImage, 0.75f, 0.5f);
    }
    if (sunAnimator) sunAnimator->SetActive(true);
    if (giftRewardImage)
        if (auto sprite = Toolkit::ResourceSprites::Load("ItemsIcons/" + std::to_string(gift.Id)))
            giftRewardImage->SetSprite(sprite);
    // The gift's place over the length of the configured chain: order 2 of 5 gifts reads "2/5".
    if (progressText) progressText->SetText(Engine::Format("{0}/{1}", gift.Order, service->Config().Gifts.size()));
    if (giftIconImage)
        _giftJump = Toolkit::AnimationsHelper::PlayWiggleJump(giftIconImage->transform(), 2.0f, 1.0f, true);
    if (openButton)
        _buttonBounce = Toolkit::AnimationsHelper::PlayBounce(openButton->transform(), 1.2f, 0.1f, true, true, 2.0f);
    Engine::Ref<ChristmasEventRewardPopUp> self(this);
    if (openButton)
        _openClick = openButton->onClick.Subscribe([self] {
            if (self) self->Open();
        });
    if (claimButton)
        _claimClick = claimButton->onClick.Subscribe([self] {
            if (self) self->Claim();
        });
}

void ChristmasEventRewardPopUp::Open() {
    // The flag makes a second call do nothing, so the fades and the reveal can't be started twice.
    if (_opened) return;
    _opened = true;
    if (openButton && _openClick) openButton->onClick.Unsubscribe(_openClick);
    _openClick = 0;
    _giftJump.Kill();
    _buttonBounce.Kill();
    Engine::Ref<ChristmasEventRewardPopUp> self(this);
    // The second half of opening. It may run after a fade, so it tests the window's reference
    // first, and it swaps the buttons in one go so that they don't show together.
    auto showModel = [self] {
        if (!self) return;
        if (self->openButton) self->openButton->gameObject().SetActive(false);
        if (self->giftIconImage) self->giftIconImage->gameObject().SetActive(false);
        if (self->claimButton) self->claimButton->gameObject().SetActive(true);
        if (self->giftRewardImage) {
            self->giftRewardImage->gameObject().SetActive(true);
            // White at zero alpha lets the picture fade in with its own colours instead of popping
            // up.
            self->giftRewardImage->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
            Toolkit::TweenFade(*self->giftRewardImage, 1.0f, FadeDuration);
        }
        if (self->claimButtonPlaceholder) {
            self->claimButtonPlaceholder->SetAlpha(0.0f);
            // The claim button starts bouncing after its fade ends, and the reference is tested
            // again because the window may be gone by then.
            Toolkit::TweenFade(*self->claimButtonPlaceholder, 1.0f, FadeDuration).OnComplete([self] {
                if (self && self->claimButton)
                    self->_buttonBounce = Toolkit::AnimationsHelper::PlayBounce(self->claimButton->transform(), 1.2f,
                                                                                0.1f, true, true, 2.0f);
            });
        }
    };
    // The reveal waits for the box to fade out; without a box there is no fade to wait for, so it
    // runs directly.
    if (giftIconImage) {
        if (openButtonPlaceholder) Toolkit::TweenFade(*openButtonPlaceholder, 0.0f, FadeDuration);
        Toolkit::TweenFade(*giftIconImage, 0.0f, FadeDuration).OnComplete(showModel);
    } else {
        showModel();
    }
}

// Looks the service and handler up again and repeats the CanClaim check, because time has passed
// since OnShow and this method is public.
void ChristmasEventRewardPopUp::Claim() {
    auto* service = ServicesProvider::RequireService<IChristmasEventService>("ChristmasEventRewardPopUp");
    auto* handler = service ? service->GiftHandler() : nullptr;
    auto* items = ServicesProvider::RequireService<Infrastructure::Items::IItemsManager>("ChristmasEventRewardPopUp");
    if (!handler || !handler->CanClaim() || !items) {
        Close();
        return;
    }
    const std::int32_t id = handler->GiftConfig().Id;
    // The ownership test comes first, so a model the player already has is not added again and
    // keeps its progress.
    if (!items->HasItem(id) && !items->TryAddItem(Infrastructure::Items::ItemParameters(
                                   id, {std::make_shared<Infrastructure::Items::ProgressParameter>()})))
        Engine::Log::Error("[ChristmasEventRewardPopUp] The gift model {0} could not be added", id);
    // Comes after the model is given, while the handler still describes this gift.
    handler->Claim();
    Close();
}

void ChristmasEventRewardPopUp::Drop() {
    if (openButton && _openClick) openButton->onClick.Unsubscribe(_openClick);
    if (claimButton && _claimClick) claimButton->onClick.Unsubscribe(_claimClick);
    _openClick = _claimClick = 0;
    _giftJump.Kill();
    // One sequence serves both the open and the claim button, so this stops whichever of them is
    // bouncing.
    _buttonBounce.Kill();
}

void ChristmasEventRewardPopUp::OnHide() { Drop(); }

}  // namespace Kestrum::Features::ChristmasEvent
