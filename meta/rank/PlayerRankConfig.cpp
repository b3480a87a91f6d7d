/*
 * Parses the remote rank settings with two levels of tolerance. A fault in the text or a top-level
 * member rejects the whole configuration, while a bad level entry is skipped and the rest kept.
 * ReadLevel vets each entry, using IsInt32 before any narrowing.
 */
#include "meta/rank/PlayerRankConfig.h"

#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Features::PlayerRank {

using Infrastructure::Serialization::Json;

namespace {

// Reads at 64 bits first, so that 3000000000 is refused instead of being cut down to a wrong
// 32-bit number. A value written as 10.0 is refused too, being a float in JSON.
bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

std::optional<PlayerRankLevelConfig> ReadLevel(const Json& entry, const std::string& source) {
    // The order matters: the object and contains checks must pass before operator[], which on a
    // const Json requires the key to exist.
    if (!entry.is_object() || !entry.contains("RankIndex") || !entry.contains("SetsRequired") ||
        !IsInt32(entry["RankIndex"]) || !IsInt32(entry["SetsRequired"])) {
        Engine::Log::Warning("[PlayerRankConfig] A level of {0} is not a RankIndex and a SetsRequired: {1}; left out",
                             source, entry.dump());
        return std::nullopt;
    }
    PlayerRankLevelConfig level{entry["RankIndex"].get<std::int32_t>(), entry["SetsRequired"].get<std::int32_t>()};
    if (level.SetsRequired < 1) {
        Engine::Log::Warning("[PlayerRankConfig] Rank {0} of {1} asks for {2} sets, fewer than one; left out",
                             level.RankIndex, source, level.SetsRequired);
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::optional<PlayerRankConfig> PlayerRankConfig::Parse(const std::string& text, const std::string& source) {
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        PlayerRankConfig config;
        // Null counts as absent here and for LevelConfigs; for the two switches null makes
        // get<bool> throw, which rejects the configuration.
        if (json.contains("ConfigName") && !json["ConfigName"].is_null())
            config.ConfigName = json["ConfigName"].get<std::string>();
        if (json.contains("IsConfigEnabled")) config.IsConfigEnabled = json["IsConfigEnabled"].get<bool>();
        if (json.contains("IsFeatureEnabled")) config.IsFeatureEnabled = json["IsFeatureEnabled"].get<bool>();
        if (json.contains("LevelConfigs") && !json["LevelConfigs"].is_null()) {
            const Json& levels = json["LevelConfigs"];
            if (!levels.is_array()) throw std::runtime_error("LevelConfigs is not an array");
            // Accepted levels keep their order, and repeated rank indices are not merged.
            for (const Json& entry : levels)
                if (auto level = ReadLevel(entry, source)) config.LevelConfigs.push_back(*level);
        }
        return config;
    } catch (const std::exception& e) {
        Engine::Log::Error("[PlayerRankConfig] {0} is not a rank configuration: {1}", source, e.what());
        return std::nullopt;
    }
}

}  // namespace Kestrum::Features::PlayerRank
