#include "services/config/AdvertisementConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include <nlohmann/json.hpp>

#include "services/config/ConfigJsonFields.h"

namespace Kestrum::Config {

namespace {

constexpr std::array<std::pair<AdsPlacementType, const char*>, 4> PlacementNames = {{
    {AdsPlacementType::StartBuilding, "StartBuilding"},
    {AdsPlacementType::StageCompleted, "StageCompleted"},
    {AdsPlacementType::ExitToLobbyInProgress, "ExitToLobbyInProgress"},
    {AdsPlacementType::ExitToLobbyOnComplete, "ExitToLobbyOnComplete"},
}};

constexpr std::array<std::pair<BannerSize, const char*>, 7> BannerNames = {{
    {BannerSize::Banner, "Banner"},
    {BannerSize::AdaptiveBanner, "AdaptiveBanner"},
    {BannerSize::SmartBanner, "SmartBanner"},
    {BannerSize::Leaderboard, "Leaderboard"},
    {BannerSize::MediumRectangle, "MediumRectangle"},
    {BannerSize::AdaptiveFullWidth, "AdaptiveFullWidth"},
    {BannerSize::ThinBanner, "ThinBanner"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <class E, std::size_t N>
std::optional<E> ParseEnum(const nlohmann::json& value, const std::array<std::pair<E, const char*>, N>& names) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (auto& [member, name] : names)
            if (EqualsIgnoreCase(text, name)) return member;
        // A number written as text ("7") is a number too.
        std::int32_t number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        for (auto& [member, name] : names)
            if (static_cast<std::int32_t>(member) == number) return member;
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        for (auto& [member, name] : names)
            if (static_cast<std::int64_t>(member) == number) return member;
    }
    return std::nullopt;
}

template <class E, std::size_t N>
std::string EnumName(E value, const std::array<std::pair<E, const char*>, N>& names) {
    for (auto& [member, name] : names)
        if (member == value) return name;
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

std::string ToString(AdsPlacementType placement) { return EnumName(placement, PlacementNames); }
std::string ToString(BannerSize size) { return EnumName(size, BannerNames); }
std::optional<AdsPlacementType> ParseAdsPlacementType(const nlohmann::json& value) { return ParseEnum(value, PlacementNames); }
std::optional<BannerSize> ParseBannerSize(const nlohmann::json& value) { return ParseEnum(value, BannerNames); }

void from_json(const nlohmann::json& j, AdvertisementConfig& config) {
    using JsonFields::FieldError;
    JsonFields::RequireObject(j, "AdvertisementConfig");
    JsonFields::Read(j, "configName", config.ConfigName);
    if (auto* points = JsonFields::Find(j, "interstitialsPoints")) {
        if (!points->is_array()) throw FieldError("\"interstitialsPoints\": expected a list of placements");
        std::vector<AdsPlacementType> parsed;
        for (auto& point : *points) {
            auto placement = ParseAdsPlacementType(point);
            if (!placement) throw FieldError("\"interstitialsPoints\": unknown placement " + point.dump());
            parsed.push_back(*placement);
        }
        config.InterstitialsPoints = std::move(parsed);
    }
    if (auto* intervals = JsonFields::Find(j, "interstitialsIntervalsOnCompletedModels")) {
        if (!intervals->is_object())
            throw FieldError("\"interstitialsIntervalsOnCompletedModels\": expected an object");
        std::map<std::int32_t, float> parsed;
        for (auto& [key, seconds] : intervals->items()) {
            std::int32_t models = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), models);
            if (ec != std::errc() || end != key.data() + key.size())
                throw FieldError("\"interstitialsIntervalsOnCompletedModels\": key " + key + " is not an integer");
            parsed[models] = JsonFields::ToFloat(seconds, "\"interstitialsIntervalsOnCompletedModels\"." + key);
        }
        config.InterstitialsIntervalsOnCompletedModels = std::move(parsed);
    }
    JsonFields::Read(j, "interstitialsDefaultInterval", config.InterstitialsDefaultInterval);
    JsonFields::Read(j, "saveLastShowTimeOnInterstitialsOnly", config.SaveLastShowTimeOnInterstitialsOnly);
    JsonFields::Read(j, "disallowPlayOffline", config.DisallowPlayOffline);
    JsonFields::Read(j, "rebuildByAd", config.RebuildByAd);
    JsonFields::Read(j, "showAdBreakWindow", config.ShowAdBreakWindow);
    JsonFields::Read(j, "manualLoadAd", config.ManualLoadAd);
    JsonFields::Read(j, "bannerEnabled", config.BannerEnabled);
    if (auto* size = JsonFields::Find(j, "bannerSize")) {
        auto parsed = ParseBannerSize(*size);
        if (!parsed) throw FieldError("\"bannerSize\": unknown banner size " + size->dump());
        config.BannerSize = *parsed;
    }
    JsonFields::Read(j, "enableMRecBannerTopOnComplete", config.EnableMRecBannerTopOnComplete);
    JsonFields::Read(j, "lobbyButtonDelay", config.LobbyButtonDelay);
}

void to_json(nlohmann::json& j, const AdvertisementConfig& config) {
    nlohmann::json points = nlohmann::json::array();
    for (auto p : config.InterstitialsPoints) points.push_back(ToString(p));
    nlohmann::json intervals = nlohmann::json::object();
    for (auto& [models, seconds] : config.InterstitialsIntervalsOnCompletedModels) intervals[std::to_string(models)] = seconds;
    j = nlohmann::json{{"configName", config.ConfigName},
                       {"interstitialsPoints", points},
                       {"interstitialsIntervalsOnCompletedModels", intervals},
                       {"interstitialsDefaultInterval", config.InterstitialsDefaultInterval},
                       {"saveLastShowTimeOnInterstitialsOnly", config.SaveLastShowTimeOnInterstitialsOnly},
                       {"disallowPlayOffline", config.DisallowPlayOffline},
                       {"rebuildByAd", config.RebuildByAd},
                       {"showAdBreakWindow", config.ShowAdBreakWindow},
                       {"manualLoadAd", config.ManualLoadAd},
                       {"bannerEnabled", config.BannerEnabled},
                       {"bannerSize", ToString(config.BannerSize)},
                       {"enableMRecBannerTopOnComplete", config.EnableMRecBannerTopOnComplete},
                       {"lobbyButtonDelay", config.LobbyButtonDelay}};
}

}  // namespace Kestrum::Config
