#pragma once
// The localization tables: language name to (lower-case key to text), and the reader of the
// comma-separated files they come from.
#include <string>
#include <string_view>
#include <unordered_map>

namespace Kestrum::Infrastructure::Localization {

using LanguageTable = std::unordered_map<std::string, std::string>;
using LocalizationTables = std::unordered_map<std::string, LanguageTable>;

/// Reads one table file: a header line (key column, then one column per language) and one line
/// per key. A field in double quotes may hold commas and line breaks; "" inside stands for one
/// double quote. Line ends may be CR LF or LF; fields are trimmed.
class LocalizationCsvReader {
public:
    struct Result {
        bool ok = true;
        /// What stopped the reading (a repeated key, a short line); the lines before it were read.
        std::string error;
        /// Entries added.
        int entries = 0;
    };

    static Result Read(std::string_view text, LocalizationTables& tables);

    /// The quoting, the marker escapes and the East Asian spacing applied to a whole file (exposed for tests).
    static std::string Prepare(std::string_view text);

    static constexpr std::string_view QuoteMarker = "[_quote_]";
    static constexpr std::string_view CommaMarker = "[_comma_]";
    static constexpr std::string_view NewlineMarker = "[_newline_]";
};

/// ASCII lower case, as keys are compared.
std::string ToLowerKey(std::string_view key);

}  // namespace Kestrum::Infrastructure::Localization
