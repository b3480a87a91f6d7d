#pragma once
// The built-in technical window templates: the canvas they live on and the no-internet notice.
#include <memory>

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::Infrastructure::Windows {

inline constexpr const char* TechWindowCanvasTemplateName = "TechWindowCanvas";
inline constexpr const char* NoInternetTechWindowTemplateName = "NoInternetTechWindow";

/// A full-screen canvas above every scene's UI and the loading screen.
std::shared_ptr<const Engine::Template> TechWindowCanvasTemplate();
/// The no-internet notice: a full-screen card with a picture, a title, a line of advice and an OK button.
std::shared_ptr<const Engine::Template> NoInternetTechWindowTemplate();
/// Lists both in the template catalogue under the names the assets references use.
void RegisterTechWindowTemplates();

}  // namespace Kestrum::Infrastructure::Windows
