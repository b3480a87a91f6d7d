/*
 * Builds the ad network's settings in layers: the defaults in the structs, then the JSON resource,
 * then the environment variables. Load takes the resource as a whole or not at all, while
 * ApplyEnvironment handles each variable on its own and warns about values it cannot use. Both
 * name the formats through ToString.
 */
#include "services/advertising/network/AdNetworkSettings.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Meta::Advertising::Network {

namespace {

constexpr std::array<AdFormat, 3> AllFormats = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};

template <class T>
void Read(const nlohmann::json& object, const char* name, T& field) {
    // An absent name leaves the field at its default. A value of the wrong type, or a negative
    // number, throws, which makes Load discard the whole resource.
    auto it = object.find(name);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string(name) + " is not true or false");
    } else {
        if (!it->is_number() || it->template get<double>() < 0.0)
            throw std::runtime_error(std::string(name) + " is not a number of seconds");
    }
    field = it->template get<T>();
}

/// Sets `switchOf(format)` for the formats listed in the variable, clears it for the others.
template <class F>
void ApplyFormatList(const char* variable, AdNetworkSettings& settings, F switchOf) {
    const char* value = std::getenv(variable);
    if (!value) return;
    // A variable that is set replaces the resource's choice instead of adding to it. If the
    // resource makes interstitial loads fail and the variable says "rewarded", only rewarded loads
    // fail afterwards. An empty value yields no names, so all the switches stay off.
    for (AdFormat format : AllFormats) switchOf(settings[format]) = false;
    std::stringstream list(value);
    std::string name;
    while (std::getline(list, name, ',')) {
        // Names are compared exactly, without trimming: in "interstitial, rewarded" the second
        // name starts with a space and only draws a warning.
        bool known = name.empty() || name == "none";
        for (AdFormat format : AllFormats)
            if (name == "all" || name == ToString(format)) {
                switchOf(settings[format]) = true;
                known = true;
            }
        if (!known) Engine::Log::Warning("[AdNetworkSettings] {0} names an unknown ad format: {1}", variable, name);
    }
}

}  // namespace

// These words are the JSON keys as well as the names accepted in the environment variables, so
// changing one changes both formats of input.
std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "unknown";
}

AdNetworkSettings AdNetworkSettings::Load() {
    AdNetworkSettings settings;
    if (auto json = Engine::Resources::LoadJson("Settings/AdNetwork")) {
        // Values are collected in a scratch copy that is assigned after the last check. An error
        // halfway through therefore cannot leave a mix of read values and defaults.
        AdNetworkSettings read;
        try {
            if (!json->is_object()) throw std::runtime_error("not an object");
            for (AdFormat format : AllFormats) {
                auto it = json->find(ToString(format));
                if (it == json->end()) continue;
                if (!it->is_object()) throw std::runtime_error(ToString(format) + " is not an object");
                auto& f = read[format];
                Read(*it, "loadDelaySeconds", f.loadDelaySeconds);
                Read(*it, "failLoad", f.failLoad);
                Read(*it, "hangLoad", f.hangLoad);
                Read(*it, "failShow", f.failShow);
                Read(*it, "hangShow", f.hangShow);
            }
            if (auto key = json->find("appKey"); key != json->end()) {
                if (!key->is_string()) throw std::runtime_error("appKey is not text");
                read.appKey = key->get<std::string>();
            }
            Read(*json, "interstitialCloseAfterSeconds", read.interstitialCloseAfterSeconds);
            Read(*json, "rewardedLengthSeconds", read.rewardedLengthSeconds);
            Read(*json, "rewardedSkipAfterSeconds", read.rewardedSkipAfterSeconds);
            Read(*json, "retryAfterSeconds", read.retryAfterSeconds);
            settings = read;
        } catch (const std::exception& e) {
            Engine::Log::Error("[AdNetworkSettings] Settings/AdNetwork is broken ({0}); the defaults apply", e.what());
        }
    }
    // Runs whether the resource was read, absent or broken, so the overrides work in each case.
    ApplyEnvironment(settings);
    return settings;
}

void AdNetworkSettings::ApplyEnvironment(AdNetworkSettings& settings) {
    if (const char* delay = std::getenv("KESTRUM_ADS_LOAD_DELAY")) {
        char* end = nullptr;
        const float seconds = std::strtof(delay, &end);
        // The whole text must be a number: "2.5" sets all three formats to 2.5 s, while "2.5s", an
        // empty value and "-1" are refused and leave the delays as they were.
        if (end != delay && *end == '\0' && seconds >= 0.0f)
            for (AdFormat format : AllFormats) settings[format].loadDelaySeconds = seconds;
        else
            Engine::Log::Warning("[AdNetworkSettings] KESTRUM_ADS_LOAD_DELAY is not a number of seconds: {0}", delay);
    }
    ApplyFormatList("KESTRUM_ADS_FAIL_LOAD", settings, [](AdFormatSettings& f) -> bool& { return f.failLoad; });
    ApplyFormatList("KESTRUM_ADS_HANG_LOAD", settings, [](AdFormatSettings& f) -> bool& { return f.hangLoad; });
    ApplyFormatList("KESTRUM_ADS_FAIL_SHOW", settings, [](AdFormatSettings& f) -> bool& { return f.failShow; });
    ApplyFormatList("KESTRUM_ADS_HANG_SHOW", settings, [](AdFormatSettings& f) -> bool& { return f.hangShow; });
}

}  // namespace Kestrum::Meta::Advertising::Network
