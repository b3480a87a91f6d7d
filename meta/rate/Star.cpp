#include "meta/rate/Star.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrum::Meta::Rate {

void Star::Start() {
    if (!_filled) SetActive(false);
}

void Star::OnCloned(const Engine::CloneMap& map) { image = map.Map(image); }

void Star::SetActive(bool filled) {
    _filled = filled;
    if (!image) image = GetComponent<Engine::Image>();
    if (!image) return;
    image->SetSprite(filled ? imageFilled : imageEmpty);
    image->SetColor(filled ? filledColor : emptyColor);
}

}  // namespace Kestrum::Meta::Rate
