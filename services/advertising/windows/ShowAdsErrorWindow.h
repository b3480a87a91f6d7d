#pragma once
// The window that tells the player no video could be shown (window type ShowAdsError): a title,
// a line of explanation and an OK button. Opened by the advertisement manager.
#include <memory>

#include "application/windows/BaseWindow.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class Template;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Advertising::Windows {

class ShowAdsErrorWindow final : public Infrastructure::Windows::BaseWindow {
public:
    ShowAdsErrorWindow() = default;
    ShowAdsErrorWindow(const ShowAdsErrorWindow& other) = default;

    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> closeButton;

    /// The window's template, for the window references.
    static std::shared_ptr<const Engine::Template> Template();

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace Kestrum::Meta::Advertising::Windows
