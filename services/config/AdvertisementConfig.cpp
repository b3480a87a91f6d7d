/*
 * Reads the advertisement settings from JSON, writes them back and checks a downloaded document
 * against limits. Enum values pass through two name tables shared by both directions, so a table
 * name that to_json writes is one from_json accepts. Values that can't be understood in the enum
 * fields, the placement list or the interval map raise an exception naming the field.
 * CheckDownload works on the raw JSON and ignores the parsed config it is given.
 */
#include "services/config/AdvertisementConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "services/config/ConfigDownloadCheck.h"

namespace Kestrum::Config {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;
using FieldError = Infrastructure::Serialization::JsonSerializationException;

namespace {

// A new placement needs an entry here. Without one EnumName falls back to its number, and
// ParseEnum, which searches only this table, refuses that number on reading.
constexpr std::array<std::pair<AdsPlacementType, const char*>, 4> PlacementNames = {{
    {AdsPlacementType::StartBuilding, "StartBuilding"},
    {AdsPlacementType::StageCompleted, "StageCompleted"},
    {AdsPlacementType::ExitToLobbyInProgress, "ExitToLobbyInProgress"},
    {AdsPlacementType::ExitToLobbyOnComplete, "ExitToLobbyOnComplete"},
}};

// Keep the array size equal to the number of entries: a spare slot would hold a null name, which
// can't be compared as text.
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
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <class E, std::size_t N>
std::optional<E> ParseEnum(const Json& value, const std::array<std::pair<E, const char*>, N>& names) {
    // Names are tried before numbers, in any letter case. Either way the result is a member listed
    // in the table, so an unlisted number gives nullopt.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (auto& [member, name] : names)
            if (EqualsIgnoreCase(text, name)) return member;
        // A number written as text ("7") is a number too.
        std::int32_t number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it can't use, so the end is checked too: "7x"
        // yields 7 but is refused, as are empty text and numbers beyond 32 bits.
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        for (auto& [member, name] : names)
            if (static_cast<std::int32_t>(member) == number) return member;
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // Compared in 64 bits, because cutting the number to 32 first would let 4294967297 pass as
        // 1.
        for (auto& [member, name] : names)
            if (static_cast<std::int64_t>(member) == number) return member;
    }
    return std::nullopt;
}

/// The member, unless it is absent or null.
const Json* FindMember(const Json& j, const char* name) {
    auto it = j.find(name);
    // The pointer leads into j, so it is good only while j lives and stays unchanged.
    return it == j.end() || it->is_null() ? nullptr : &*it;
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
std::optional<AdsPlacementType> ParseAdsPlacementType(const Json& value) { return ParseEnum(value, PlacementNames); }
std::optional<BannerSize> ParseBannerSize(const Json& value) { return ParseEnum(value, BannerNames); }

// Fields are stored one after another, so when an exception leaves this function, config may
// already hold some of the new values.
void from_json(const Json& j, AdvertisementConfig& config) {
    JsonFields::RequireObject(j, "AdvertisementConfig");
    JsonFields::Get(j, "configName", config.ConfigName);
    if (auto* points = FindMember(j, "interstitialsPoints")) {
        if (!points->is_array()) throw FieldError("\"interstitialsPoints\": expected a list of placements");
        // Gathered aside and moved in at the end, so an unknown placement leaves the old list
        // whole. An empty list in the JSON clears it, while an absent or null one keeps it. Order
        // and duplicates are preserved.
        std::vector<AdsPlacementType> parsed;
        for (auto& point : *points) {
            auto placement = ParseAdsPlacementType(point);
            if (!placement) throw FieldError("\"interstitialsPoints\": unknown placement " + point.dump());
            parsed.push_back(*placement);
        }
        config.InterstitialsPoints = std::move(parsed);
    }
    if (auto* intervals = FindMember(j, "interstitialsIntervalsOnCompletedModels")) {
        if (!intervals->is_object())
            throw FieldError("\"interstitialsIntervalsOnCompletedModels\": expected an object");
        std::map<std::int32_t, float> parsed;
        // JSON keys are text, so the model count is parsed from the key: "5" becomes 5, while "5a"
        // or an empty key throws. Keys such as "5" and "05" mean the same count, and the one met
        // later wins.
        for (auto& [key, seconds] : intervals->items()) {
            std::int32_t models = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), models);
            if (ec != std::errc() || end != key.data() + key.size())
                throw FieldError("\"interstitialsIntervalsOnCompletedModels\": key " + key + " is not an integer");
            float value = 0.0f;
            JsonFields::Read(seconds, value, "interstitialsIntervalsOnCompletedModels." + key);
            parsed[models] = value;
        }
        config.InterstitialsIntervalsOnCompletedModels = std::move(parsed);
    }
    JsonFields::Get(j, "interstitialsDefaultInterval", config.InterstitialsDefaultInterval);
    JsonFields::Get(j, "saveLastShowTimeOnInterstitialsOnly", config.SaveLastShowTimeOnInterstitialsOnly);
    JsonFields::Get(j, "disallowPlayOffline", config.DisallowPlayOffline);
    JsonFields::Get(j, "rebuildByAd", config.RebuildByAd);
    JsonFields::Get(j, "showAdBreakWindow", config.ShowAdBreakWindow);
    JsonFields::Get(j, "manualLoadAd", config.ManualLoadAd);
    JsonFields::Get(j, "bannerEnabled", config.BannerEnabled);
    if (auto* size = FindMember(j, "bannerSize")) {
        auto parsed = ParseBannerSize(*size);
        if (!parsed) throw FieldError("\"bannerSize\": unknown banner size " + size->dump());
        config.BannerSize = *parsed;
    }
    JsonFields::Get(j, "enableMRecBannerTopOnComplete", config.EnableMRecBannerTopOnComplete);
    JsonFields::Get(j, "lobbyButtonDelay", config.LobbyButtonDelay);
}

// The key list holds the same thirteen names that from_json reads and to_json writes, so a new
// field has to be added in all three places. The interval bounds run from 0 to a day in seconds,
// while lobbyButtonDelay may also be negative.
std::optional<std::string> CheckDownload(const Json& j, const AdvertisementConfig&) {
    constexpr double Day = 86400;
    return ConfigDownloadCheck(j)
        .Shape({"configName", "interstitialsPoints", "interstitialsIntervalsOnCompletedModels",
                "interstitialsDefaultInterval", "saveLastShowTimeOnInterstitialsOnly", "disallowPlayOffline",
                "rebuildByAd", "showAdBreakWindow", "manualLoadAd", "bannerEnabled", "bannerSize",
                "enableMRecBannerTopOnComplete", "lobbyButtonDelay"})
        .Range("interstitialsDefaultInterval", 0, Day)
        .RangeOfValues("interstitialsIntervalsOnCompletedModels", 0, Day)
        .Range("lobbyButtonDelay", -600, 600)
        .Problem();
}

void to_json(Json& j, const AdvertisementConfig& config) {
    // Started as an array so that an empty list is written as [] and not null, which from_json
    // would take as absent and so keep the old placements. The interval object below is started as
    // {} for the same reason.
    Json points = Json::array();
    for (auto p : config.InterstitialsPoints) points.push_back(ToString(p));
    Json intervals = Json::object();
    // The count becomes a decimal text key that from_json can parse back: 5 with 30 seconds is
    // written under "5".
    for (auto& [models, seconds] : config.InterstitialsIntervalsOnCompletedModels)
        intervals[std::to_string(models)] = seconds;
    j = Json{{"configName", config.ConfigName},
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
