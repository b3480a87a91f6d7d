#pragma once
// An image named inside a configuration: its addressing label (a folder of the built-in
// resources) and its asset key (the file name without extension).
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrum::Infrastructure::Assets {

struct ImageReferenceModel {
    std::string Label;
    std::string Asset;
};

/// {"label": ..., "asset": ...}; a missing member reads as empty.
inline void from_json(const nlohmann::json& json, ImageReferenceModel& model) {
    model.Label =
        json.is_object() && json.contains("label") && json["label"].is_string() ? json["label"].get<std::string>() : "";
    model.Asset =
        json.is_object() && json.contains("asset") && json["asset"].is_string() ? json["asset"].get<std::string>() : "";
}
inline void to_json(nlohmann::json& json, const ImageReferenceModel& model) {
    json = {{"label", model.Label}, {"asset", model.Asset}};
}

}  // namespace Kestrum::Infrastructure::Assets
