/*
 * Turns a path of member names and array indexes into a line number by scanning the JSON text,
 * without building a document tree. LineOf drives one Scanner: each step starts at the value where
 * the step before stopped and moves forward to a value nested in it. The byte offset reached then
 * becomes a line by counting newlines from the start of the text.
 */
#include "game/model/JsonLocator.h"

#include <algorithm>

namespace Kestrum::ApplicationState::GameState::Model {

namespace {

/// A forward scanner over well-formed JSON text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}
    std::size_t pos = 0;

    void SkipSpace() {
        while (pos < _text.size() &&
               (_text[pos] == ' ' || _text[pos] == '\n' || _text[pos] == '\r' || _text[pos] == '\t'))
            ++pos;
    }
    // Skips white space first, so pos rests on the character answered; a null character means the
    // end of the text.
    char Peek() {
        SkipSpace();
        return pos < _text.size() ? _text[pos] : '\0';
    }
    /// Reads a string at pos (which is at its opening quote) and answers its raw contents.
    std::string ReadString() {
        std::string out;
        ++pos;
        while (pos < _text.size() && _text[pos] != '"') {
            // A backslash and the character after it are copied as a pair, so an escaped quote
            // does not end the string.
            if (_text[pos] == '\\' && pos + 1 < _text.size()) {
                out += _text[pos];
                ++pos;
            }
            out += _text[pos];
            ++pos;
        }
        ++pos;
        return out;
    }
    void SkipValue() {
        char c = Peek();
        if (c == '"') {
            ReadString();
        } else if (c == '{' || c == '[') {
            // Both bracket kinds share one depth count, which is enough for well-formed text.
            // Strings are skipped whole, so brackets inside them do not count.
            int depth = 0;
            while (pos < _text.size()) {
                char d = _text[pos];
                if (d == '"') {
                    ReadString();
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') {
                    --depth;
                    if (depth == 0) {
                        ++pos;
                        return;
                    }
                }
                ++pos;
            }
        } else {
            // A number, true, false or null runs up to the next delimiter, which stays unread for
            // the caller to check.
            while (pos < _text.size() && _text[pos] != ',' && _text[pos] != '}' && _text[pos] != ']' &&
                   _text[pos] != ' ' && _text[pos] != '\n' && _text[pos] != '\r' && _text[pos] != '\t')
                ++pos;
        }
    }
    /// Moves to the value of member `key` of the object at pos; false when it has none.
    bool EnterMember(const std::string& key) {
        if (Peek() != '{') return false;
        ++pos;
        while (true) {
            char c = Peek();
            if (c != '"') return false;
            std::string name = ReadString();
            if (Peek() != ':') return false;
            ++pos;
            // The first member with the name wins. Others are skipped with all they contain, so an
            // equal name deeper down cannot match.
            if (name == key) {
                SkipSpace();
                return true;
            }
            SkipValue();
            if (Peek() != ',') return false;
            ++pos;
        }
    }
    /// Moves to element `index` of the array at pos; false when it is shorter.
    bool EnterElement(std::size_t index) {
        if (Peek() != '[') return false;
        ++pos;
        for (std::size_t i = 0;; ++i) {
            // Tested before the index, so element 0 of an empty array fails instead of stopping at
            // the closing bracket. For index 1 of [5, 8], the 5 and the comma are passed and pos
            // stops at the 8.
            if (Peek() == ']') return false;
            if (i == index) {
                SkipSpace();
                return true;
            }
            SkipValue();
            if (Peek() != ',') return false;
            ++pos;
        }
    }

private:
    std::string_view _text;
};

}  // namespace

std::string ToPointer(const JsonPath& path) {
    std::string out;
    for (const JsonPathStep& step : path) {
        out += '/';
        if (const auto* name = std::get_if<std::string>(&step))
            out += *name;
        else
            out += std::to_string(std::get<std::size_t>(step));
    }
    return out.empty() ? "/" : out;
}

void LineAndColumn(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

int LineOf(std::string_view text, const JsonPath& path) {
    Scanner scanner(text);
    scanner.SkipSpace();
    std::size_t found = scanner.pos;
    for (const JsonPathStep& step : path) {
        std::size_t before = scanner.pos;
        bool ok = std::holds_alternative<std::string>(step) ? scanner.EnterMember(std::get<std::string>(step))
                                                            : scanner.EnterElement(std::get<std::size_t>(step));
        // The last value reached stays in found: for /stages/2 with only two stages, the answer is
        // the line where the stages array opens.
        if (!ok) {
            scanner.pos = before;
            break;
        }
        found = scanner.pos;
    }
    int line = 1, column = 1;
    LineAndColumn(text, found, line, column);
    return line;
}

}  // namespace Kestrum::ApplicationState::GameState::Model
