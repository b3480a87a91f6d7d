/*
 * Turns raw header lines into a trimmed status line and a map of trimmed values under lower-case
 * names.
 */
#include "engine/net/ResponseHeaders.h"

#include <algorithm>
#include <cctype>

namespace Kestrum::Engine {
namespace {

std::string Trim(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return std::string(line);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// A line with neither the HTTP/ prefix nor a colon, such as the blank one ending a block, changes
// nothing.
void ResponseHeaders::Feed(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
        _statusLine = Trim(line);
        _headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits: "Host: a:80" stores "a:80" under "host".
        _headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
}

}  // namespace Kestrum::Engine
