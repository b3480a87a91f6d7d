#pragma once
// Model files as the tool edits them: the JSON document with its members in file order, written
// back in the layout designers read: stages opened up one member per line, each brick, camera and
// pose on one line, numbers without float noise.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrum::Tools::ModelTool {

using OrderedJson = nlohmann::ordered_json;

/// The document as model files are laid out, ending with a line break.
std::string WriteModelJson(const OrderedJson& document);
/// The same layout for other content files: the arrays under `listKeys` one element per line.
std::string WriteContentJson(const OrderedJson& document, const std::vector<std::string>& listKeys);

/// A number as files show it: whole numbers without a point, others with at most four decimals.
std::string FormatNumber(double value);

/// A JSON array of three numbers, rounded to four decimals.
OrderedJson JsonVector(float x, float y, float z);

}  // namespace Kestrum::Tools::ModelTool

#include "game/model/JsonLocator.h"

namespace Kestrum::Tools::ModelTool {

/// The value at `path` in `document`, or null when the path leads nowhere.
OrderedJson* At(OrderedJson& document, const ApplicationState::GameState::Model::JsonPath& path);

}  // namespace Kestrum::Tools::ModelTool
