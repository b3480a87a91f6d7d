/*
 * Shows one of two windows over the running game: the built-in notice about a missing connection,
 * or a sample pop-up defined here. A persistent component starts the game, counts frames while the
 * game scene is current and then makes a single attempt. The pop-up comes from a template that is
 * created once, and it is instantiated into the scene's window layer. Its buttons are connected
 * only between show and hide.
 */
#include "app/dev/WindowsDevScene.h"

#include <memory>

#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/BaseWindow.h"
#include "application/windows/ILayerLocator.h"
#include "application/windows/ITechWindowService.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using namespace Kestrum::Toolkit::UiKit;

/// A sample pop-up in the studio's look: a title, a line of text and a button that closes it.
class SampleWindow final : public Windows::BaseWindow {
public:
    SampleWindow() = default;
    // Written by hand, so a new field has to be added here as well or a copy will lack it. Click
    // subscriptions are not carried over; OnShow makes them for each window.
    SampleWindow(const SampleWindow& other)
        : BaseWindow(other), okButton(other.okButton), closeButton(other.closeButton) {}
    Ref<Button> okButton;
    Ref<Button> closeButton;

    // Presents the base window's references first and then both buttons. A Ref field added to this
    // class belongs in this list too.
    void VisitReferences(ReferenceVisitor& references) override {
        BaseWindow::VisitReferences(references);
        references(okButton, closeButton);
    }

protected:
    // Both buttons do the same thing. The window itself is the subscription key, which lets OnHide
    // remove exactly these handlers; without that pairing, a window shown twice would hold them
    // twice.
    void OnShow() override {
        if (okButton) okButton->onClick.Subscribe(this, [this] { Close(); });
        if (closeButton) closeButton->onClick.Subscribe(this, [this] { Close(); });
    }
    void OnHide() override {
        if (okButton) okButton->onClick.Unsubscribe(this);
        if (closeButton) closeButton->onClick.Unsubscribe(this);
    }
};

std::shared_ptr<const Template> SampleWindowTemplate() {
    // The static local makes the template on the first call, and every later call returns the same
    // shared object.
    static const auto sample = std::make_shared<const Template>("SampleWindow", [](GameObject& root) {
        // The frame comes first because the title, the card's contents and the close button are
        // all attached to it.
        Windows::WindowFrame frame = Windows::BuildWindowFrame(root, {900.0f, 700.0f});
        auto* window = root.AddComponent<SampleWindow>();
        window->AttachFrame(frame);
        Windows::WindowTitle(frame, "ui_ads_error_title", "Video unavailable");
        Transform& card = frame.card->transform();
        auto* text = Label(Place("Text", card, {0.5f, 0.5f}, {0.0f, 40.0f}, {760.0f, 200.0f})->transform(),
                           "There is no video right now. Please try again later.", 44, Palette::MutedInk,
                           TextAnchor::MiddleCenter, false);
        text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        // The text may shrink from 44 down to 24 to fit its 760 by 200 box, which leaves room for
        // longer translations.
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(24);
        text->SetResizeTextMaxSize(44);
        Localize(*text, "ui_ads_error_description");
        RectTransform* face = nullptr;
        // The call fills in `face`, and the label on the next line is placed on it, so these two
        // lines cannot be swapped.
        window->okButton = ChunkyButton("OkButton", card, {0.5f, 0.0f}, {0.0f, 130.0f}, {520.0f, 160.0f},
                                        Palette::Green, Palette::GreenDeep, &face);
        Localize(ShadedLabel(face->transform(), "OK", 56, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f), "ui_ok");
        window->closeButton = Windows::WindowCloseButton(frame);
    });
    return sample;
}

/// Starts the game and, some frames after the game scene is current, shows the window.
class WindowShowcase final : public Component {
public:
    // True shows the connection notice, false the sample pop-up.
    bool notice = true;
    static constexpr int FramesAfterGame = 150;

    void Update() override {
        if (!_started) {
            _started = true;
            World::Instance()->LoadScene("ApplicationStarter");
            return;
        }
        if (_shown) return;
        // Updates already run while the start sequence is under way, so the manager may not be
        // registered yet; until it is, the frame is skipped.
        auto* scenes = Services::ServicesProvider::HasService<Scenes::IScenesManager>()
                           ? Services::ServicesProvider::GetService<Scenes::IScenesManager>()
                           : nullptr;
        // The increment is the last test, so only frames with the game scene current are counted.
        // The 150th of them is the first to go on.
        if (!scenes || scenes->CurrentScene() != Scenes::Scene::Game || ++_gameFrames < FramesAfterGame) return;
        // Set before the lookups below, so a missing service or layer ends the attempt for good.
        _shown = true;
        if (notice) {
            if (auto* tech = Services::ServicesProvider::GetService<Windows::ITechWindowService>())
                tech->Show(Windows::TechWindowType::NoInternet);
            return;
        }
        // Opened the way the window service opens a listed type, into the game scene's window layer.
        auto* locator = Services::ServicesProvider::GetService<Windows::ILayerLocator>();
        // Makes sure the layer exists before at() asks for it further down.
        if (!locator || !locator->Layers().contains(Windows::LayerType::Window)) return;
        if (auto* window = InstantiateAs<Windows::BaseWindow>(*SampleWindowTemplate(),
                                                              locator->Layers().at(Windows::LayerType::Window)))
            window->Show(nullptr);
    }

private:
    bool _started = false;
    bool _shown = false;
    int _gameFrames = 0;
};

void BuildShowcase(bool notice) {
    auto* object = GameObject::Create("WindowShowcase");
    // The component loads the start scene itself and must outlast that change to show its window.
    DontDestroyOnLoad(*object);
    object->AddComponent<WindowShowcase>()->notice = notice;
}

}  // namespace

void BuildWindowsNoticeDevScene(Scene&) { BuildShowcase(true); }
void BuildWindowsPopupDevScene(Scene&) { BuildShowcase(false); }

}  // namespace Kestrum::Dev
