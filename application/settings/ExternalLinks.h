#pragma once
// The addresses the game opens outside itself: the privacy policy and terms of use (settings
// window) and the game's page in the store (rate prompt). Read from the built-in resource
// "Settings/ExternalLinks" ({"privacyPolicy", "termsOfUse", "storePage"}); a missing or broken
// file leaves the addresses empty, and an empty address opens nothing.
#include <string>

namespace Kestrum::Infrastructure::Settings {

struct ExternalLinks {
    static constexpr const char* ResourcePath = "Settings/ExternalLinks";

    std::string privacyPolicy;
    std::string termsOfUse;
    std::string storePage;

    static ExternalLinks Load();
};

}  // namespace Kestrum::Infrastructure::Settings
