/*
 * Styles the button for either state through Apply, which sets icon scale, background and label
 * colour and skips parts that are not there.
 */
#include "lobby/navigation/NavigationButtonVariantB.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

void NavigationButtonVariantB::Initialize() {
    NavigationButtonBase::Initialize();
    _image = GetComponent<Engine::Image>();
    // Comes after the image lookup, since Apply would otherwise find no _image and leave the
    // background unset.
    SetUnSelected();
}

void NavigationButtonVariantB::SetSelected() { Apply(SelectedIconScale, selectedSprite, SelectedLabelColor); }

void NavigationButtonVariantB::SetUnSelected() { Apply(1.0f, unselectedSprite, UnselectedLabelColor); }

void NavigationButtonVariantB::Apply(float iconScale, const std::shared_ptr<Engine::Sprite>& sprite,
                                     const glm::vec4& labelColor) {
    if (icon) icon->transform().SetLocalScale(glm::vec3(iconScale));
    // A state without a sprite keeps the background that is already there.
    if (_image && sprite) _image->SetSprite(sprite);
    if (label) {
        label->SetColor(labelColor);
        // The text is set again so that the label is laid out anew in its colour.
        label->SetText(std::string(label->text()));
    }
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
