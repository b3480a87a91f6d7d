/*
 * Switches an edge image on or off every frame from the scroll position, where 1 is the top and 0
 * the bottom.
 */
#include "lobby/shop/ScollViewMask.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

void ScollViewMask::Update() {
    if (!scrollView || !maskImage) return;
    const float position = scrollView->verticalNormalizedPosition();
    // The margin of 0.01 keeps the shade off when the list rests almost at its edge.
    maskImage->SetEnabled(isTop ? position < 0.99f : position > 0.01f);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
