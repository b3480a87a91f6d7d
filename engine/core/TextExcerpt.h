#pragma once
// A safe piece of outside text for a log line: at most a given number of characters, with line
// breaks, control characters, quotes and bytes outside printable ASCII escaped, and the length of
// what was left out. A rejected download or file never floods the log or puts raw bytes in it.
#include <cstddef>
#include <string>
#include <string_view>

namespace Kestrum::Engine {

class TextExcerpt {
public:
    static constexpr std::size_t DefaultLength = 200;

    /// "\"{\\\"a\\\":1}\"" or "\"abc...\" (and 1234 more bytes)"; `maxLength` counts the bytes taken.
    static std::string Of(std::string_view text, std::size_t maxLength = DefaultLength);
};

}  // namespace Kestrum::Engine
