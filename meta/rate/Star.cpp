/*
 * Shows one star as filled or empty by switching its sprite and tint.
 */
#include "meta/rate/Star.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrum::Meta::Rate {

// The rating may be set before Start runs; a star already filled is left alone.
void Star::Start() {
    if (!_filled) SetActive(false);
}

void Star::VisitReferences(Engine::ReferenceVisitor& references) { references(image); }

void Star::SetActive(bool filled) {
    _filled = filled;
    if (!image) image = GetComponent<Engine::Image>();
    if (!image) return;
    image->SetSprite(filled ? imageFilled : imageEmpty);
    image->SetColor(filled ? filledColor : emptyColor);
}

}  // namespace Kestrum::Meta::Rate
