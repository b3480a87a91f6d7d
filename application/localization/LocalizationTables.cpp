/*
 * Turns comma-separated text into one key-to-text map per language. Read first passes the whole
 * input through Prepare, which swaps commas and line breaks inside quotes for markers, so that
 * plain searches can then cut the text into lines and fields. Each field is trimmed while it still
 * holds markers, and Unescape puts the real characters back last. The caller owns the tables, and
 * several inputs can be read into the same ones.
 */
#include "application/localization/LocalizationTables.h"

#include <vector>

namespace Kestrum::Infrastructure::Localization {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position without moving start forward, so the loop would
    // not end.
    if (from.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(from, start);
        if (at == std::string::npos) break;
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // A match moves start past at least one character, so 0 here means nothing was found and text
    // stays as it is.
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text.swap(out);
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    // Plain white space, and the UTF-8 no-break space and byte-order mark that editors leave behind.
    while (true) {
        if (!s.empty() && IsTrimmed(s.front()))
            s.remove_prefix(1);
        else if (s.substr(0, 3) == "\xEF\xBB\xBF")
            s.remove_prefix(3);
        else if (s.substr(0, 2) == "\xC2\xA0")
            s.remove_prefix(2);
        else
            break;
    }
    // The size is tested before the substr, because size() - 2 would wrap around on a shorter
    // view.
    while (true) {
        if (!s.empty() && IsTrimmed(s.back()))
            s.remove_suffix(1);
        else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0")
            s.remove_suffix(2);
        else
            break;
    }
    return s;
}

// The fields are views into the caller's buffer and last only as long as it does. Empty fields are
// kept, so columns stay in place: "a,,b" gives three fields, "a," gives two, and an empty line
// gives one.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        fields.push_back(
            Trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::string Unescape(std::string_view field) {
    std::string text(field);
    // All three markers begin with '[', so a field without one has nothing to restore.
    if (text.find('[') == std::string::npos) return text;
    ReplaceAll(text, LocalizationCsvReader::QuoteMarker, "\"");
    ReplaceAll(text, LocalizationCsvReader::CommaMarker, ",");
    ReplaceAll(text, LocalizationCsvReader::NewlineMarker, "\n");
    return text;
}

}  // namespace

// Bytes outside A to Z stay unchanged, so multi-byte UTF-8 characters in a key survive but are not
// folded.
std::string ToLowerKey(std::string_view key) {
    std::string lower(key);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string LocalizationCsvReader::Prepare(std::string_view input) {
    std::string text(input);
    ReplaceAll(text, "\r\n", "\n");
    // Doubled quotes must go before the search for quoted runs, or each pair would look like the
    // end of one run and the start of another. "say ""hi""" becomes "say [_quote_]hi[_quote_]",
    // with just the outer quotes left to mark the run.
    ReplaceAll(text, "\"\"", QuoteMarker);

    // Each quoted run becomes plain text with its commas and line breaks as markers. Runs are
    // replaced where they stand, so text between two quoted fields is never mistaken for one.
    if (text.find('"') != std::string::npos) {
        std::string out;
        // Markers are longer than the characters they replace, hence the extra eighth.
        out.reserve(text.size() + text.size() / 8);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t open = text.find('"', pos);
            std::size_t close = open == std::string::npos ? std::string::npos : text.find('"', open + 1);
            // Without a complete pair there is no run left to convert, so the rest is copied as it
            // stands.
            if (open == std::string::npos || close == std::string::npos) {
                out.append(text, pos, std::string::npos);
                break;
            }
            out.append(text, pos, open - pos);
            for (std::size_t i = open + 1; i < close; ++i) {
                if (text[i] == ',')
                    out += CommaMarker;
                else if (text[i] == '\n')
                    out += NewlineMarker;
                else
                    out += text[i];
            }
            pos = close + 1;
        }
        text.swap(out);
    }

    // Room to wrap after East Asian punctuation.
    ReplaceAll(text, "。", "。 ");
    // The added spaces also land at the ends of fields and lines, where the trimming in
    // SplitFields takes them off again.
    ReplaceAll(text, "、", "、 ");
    ReplaceAll(text, "：", "： ");
    ReplaceAll(text, "！", "！ ");
    ReplaceAll(text, "）", "） ");
    ReplaceAll(text, "（", " （");
    return std::string(Trim(text));
}

LocalizationCsvReader::Result LocalizationCsvReader::Read(std::string_view input, LocalizationTables& tables) {
    Result result;
    const std::string text = Prepare(input);

    std::vector<std::string> languages;
    bool headerRead = false;
    int entryIndex = 0;
    std::size_t start = 0;
    // Each pass sets start one past the line's end. For "k,en\na,b" (8 characters) it goes 0, 5,
    // 9, and 9 ends the loop even though the last line has no line break.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (Trim(line).empty()) continue;

        auto fields = SplitFields(line);
        if (!headerRead) {
            headerRead = true;
            // Column 0 is the key column, so languages[i] belongs to fields[i + 1]. try_emplace
            // leaves a language's table alone when an earlier input has already filled it.
            for (std::size_t i = 1; i < fields.size(); ++i) {
                languages.emplace_back(fields[i]);
                tables.try_emplace(languages.back());
            }
            continue;
        }
        // Counts rows after the header that are not blank, for the error message; result.entries
        // counts only those that were added.
        ++entryIndex;
        // With the header "key,English,German" a row needs 3 fields, so "play,Play" stops the
        // reading. Fields beyond the header's columns are ignored.
        if (fields.size() < languages.size() + 1) {
            result.ok = false;
            result.error = "entry " + std::to_string(entryIndex) + " (" + std::string(fields[0]) + ") has " +
                           std::to_string(fields.size()) + " fields, the header has " +
                           std::to_string(languages.size() + 1);
            return result;
        }
        const std::string key = ToLowerKey(Unescape(fields[0]));
        // A row without a key adds nothing, but it has already had to pass the field count above.
        if (key.empty()) continue;
        for (std::size_t i = 0; i < languages.size(); ++i) {
            // Keys are compared in lower case, so "Play" and "play" collide, also when the first
            // came from an earlier input into the same tables. The text already stored is kept.
            auto [it, added] = tables[languages[i]].try_emplace(key, Unescape(fields[i + 1]));
            if (!added) {
                result.ok = false;
                result.error = "key " + key + " appears twice for " + languages[i];
                return result;
            }
        }
        ++result.entries;
    }
    return result;
}

}  // namespace Kestrum::Infrastructure::Localization
