/*
 * Builds the window that says no video is available and closes it from either of its two buttons.
 * Template describes the object tree once and stores the buttons in the component. OnShow and
 * OnHide then attach and detach the close handlers, so these exist only while the window is shown.
 */
#include "services/advertising/windows/ShowAdsErrorWindow.h"

#include "application/toolkit/UiKit.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::Meta::Advertising::Windows {

namespace UiKit = Toolkit::UiKit;
using namespace Infrastructure::Windows;

std::shared_ptr<const Engine::Template> ShowAdsErrorWindow::Template() {
    // Made on the first call and shared by later ones; the lambda fills in the root object it is
    // handed.
    static const auto window =
        std::make_shared<const Engine::Template>("ShowAdsErrorWindow", [](Engine::GameObject& root) {
            WindowFrame frame = BuildWindowFrame(root, {860.0f, 640.0f});
            auto* window = root.AddComponent<ShowAdsErrorWindow>();
            window->AttachFrame(frame);
            WindowTitle(frame, "ui_ads_error_title", "Video unavailable");
            window->closeButton = WindowCloseButton(frame);
            auto* text =
                UiKit::Place("Description", frame.card->transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {720.0f, 200.0f});
            auto* description = UiKit::Label(text->transform(), "There is no video right now. Please try again later.",
                                             44, UiKit::Palette::MutedInk, Engine::TextAnchor::MiddleCenter, false);
            description->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
            UiKit::Localize(*description, "ui_ads_error_description");
            // Receives the button's face from ChunkyButton; the label goes on the face, not on the
            // button's root.
            Engine::RectTransform* face = nullptr;
            window->okButton =
                UiKit::ChunkyButton("Ok", frame.card->transform(), {0.5f, 0.0f}, {0.0f, 120.0f}, {420.0f, 140.0f},
                                    UiKit::Palette::Green, UiKit::Palette::GreenDeep, &face);
            UiKit::ShadedLabel(face->transform(), "OK", 60, glm::vec4(1.0f), UiKit::Palette::GreenDeep);
        });
    return window;
}

// Reports the base class's references first, then the two buttons. A new Ref field of this window
// has to be added here too.
void ShowAdsErrorWindow::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(okButton, closeButton);
}

void ShowAdsErrorWindow::OnShow() {
    // Subscribes with this window as the owner, the key by which OnHide removes the handlers
    // again; without that, showing the window twice would subscribe twice.
    for (Engine::Button* button : {okButton.Get(), closeButton.Get()})
        if (button) button->onClick.Subscribe(this, [this] { Close(); });
}

void ShowAdsErrorWindow::OnHide() {
    for (Engine::Button* button : {okButton.Get(), closeButton.Get()})
        if (button) button->onClick.Unsubscribe(this);
}

}  // namespace Kestrum::Meta::Advertising::Windows
