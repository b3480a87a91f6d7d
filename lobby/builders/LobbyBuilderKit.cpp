/*
 * Makes the full-size root rect a builder starts from, and ties a button's clicks to a sound
 * player component on the button's own object.
 */
#include "lobby/builders/LobbyBuilderKit.h"

#include "application/sound/SoundPlayButtonComponent.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

Engine::RectTransform* FillRoot(const std::string& name, Engine::Transform* parent) {
    if (parent) return Toolkit::UiKit::Fill(name, *parent);
    auto* root = Engine::RectTransform::Create(name);
    // Corner-to-corner anchors with a zero size delta make the rect match the size of its parent.
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    return root;
}

void ClickSound(Engine::Button& button, Infrastructure::Sound::SoundType sound) {
    auto* player = button.gameObject().AddComponent<Infrastructure::Sound::SoundPlayButtonComponent>();
    player->soundType = sound;
    // The handler tests the Ref on each click, so an empty one plays nothing.
    Engine::Ref<Infrastructure::Sound::SoundPlayButtonComponent> ref(player);
    button.onClick.Subscribe([ref] {
        if (ref) ref->Play();
    });
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
