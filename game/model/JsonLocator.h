#pragma once
// Finds where a value sits in a JSON text, so that a content error can name its line.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kestrum::ApplicationState::GameState::Model {

/// One step into a JSON document: a member name or an array index.
using JsonPathStep = std::variant<std::string, std::size_t>;
using JsonPath = std::vector<JsonPathStep>;

/// "/stages/0/bricks/3/shape"
std::string ToPointer(const JsonPath& path);

/// The 1-based line of the value at `path` in the (well-formed) JSON `text`; the line of the
/// deepest step that exists when the path leads nowhere.
int LineOf(std::string_view text, const JsonPath& path);

/// The 1-based line and column of a byte offset.
void LineAndColumn(std::string_view text, std::size_t offset, int& line, int& column);

}  // namespace Kestrum::ApplicationState::GameState::Model
