/*
 * Turns a pattern with numbered placeholders into text. FormatArgs splits each placeholder into
 * index, alignment and spec and lets the argument append itself; numbers come back through the
 * Append functions into AppendNumber. There the spec selects shortest digits, a standard letter
 * format or a custom pattern, and F, N and D are themselves turned into patterns for ApplyPattern.
 * Digits are made from the magnitude alone, and the sign is put in front at the end.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Kestrum::Engine {
namespace FormatDetail {
namespace {

// Applies a custom pattern such as "00", "0.00" or "#,##0" to a non-negative value.
std::string ApplyPattern(double value, std::string_view pattern) {
    auto dot = pattern.find('.');
    // Without a dot, find answers npos and substr takes the whole pattern as the integer part.
    std::string_view intPart = pattern.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    int minInt = 0;
    bool grouping = false;
    for (char c : intPart) {
        if (c == '0') ++minInt;
        if (c == ',') grouping = true;
    }
    // After the dot, '0' is a decimal that is always shown and '#' one shown only when needed:
    // "0.0#" allows one to two decimals.
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPart) {
        if (c == '0') {
            ++minFrac;
            ++maxFrac;
        }
        if (c == '#') ++maxFrac;
    }
    // Midpoints round away from zero, as players expect of shown numbers (0.25 -> "0.3").
    double scale = std::pow(10.0, maxFrac);
    // Rounding comes before printing because printf rounds by its own rule and could show 0.25 as
    // "0.2".
    double rounded = std::round(value * scale) / scale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", maxFrac, rounded);
    std::string text = buffer;
    auto point = text.find('.');
    std::string whole = text.substr(0, point);
    // Zeros beyond minFrac are then stripped: with "0.0#", "1.50" becomes "1.5" while "1.25"
    // stays.
    std::string frac = point == std::string::npos ? "" : text.substr(point + 1);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    // With no '0' before the dot a zero whole part is hidden: "#.##" shows 0.5 as ".5". If no
    // decimals remain either, the return below falls back to "0".
    if (whole == "0" && minInt == 0) whole.clear();
    if (static_cast<int>(whole.size()) < minInt)
        whole = std::string(static_cast<std::size_t>(minInt) - whole.size(), '0') + whole;
    // Commas go wherever a multiple of three digits remains to the right, so 1234567 becomes
    // "1,234,567"; their place in the pattern does not matter. This runs after the padding, so
    // padded zeros are grouped too.
    if (grouping && whole.size() > 3) {
        std::string grouped;
        grouped.reserve(whole.size() + whole.size() / 3);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
            grouped.push_back(whole[i]);
        }
        whole = std::move(grouped);
    }
    if (frac.empty()) return whole.empty() ? std::string("0") : whole;
    std::string result = whole;
    result.push_back('.');
    result.append(frac);
    return result;
}

// Accepts F, N, D or X in either case followed by nothing but digits; any other spec is left to be
// read as a custom pattern. Clearing bit 0x20 upper-cases an ASCII letter, and 'x' is restored
// because it selects lower-case hex digits. A precision of -1 means none was given, which tells
// "F" from "F0".
bool IsStandard(std::string_view spec, char& kind, int& precision) {
    if (spec.empty()) return false;
    char c = static_cast<char>(spec[0] & ~0x20);
    if (c != 'F' && c != 'N' && c != 'D' && c != 'X') return false;
    for (std::size_t i = 1; i < spec.size(); ++i)
        if (spec[i] < '0' || spec[i] > '9') return false;
    kind = c;
    precision = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
    if (c == 'X' && spec[0] == 'x') kind = 'x';
    return true;
}

// With an empty spec, `single` converts the value back to float first, so that 0.1f prints as
// "0.1" and not with the extra digits of its widened double.
void AppendNumber(std::string& out, double value, bool integral, std::string_view spec, bool single) {
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    char kind = 0;
    int precision = -1;
    std::string body;
    if (spec.empty()) {
        char buffer[64];
        std::to_chars_result r;
        if (integral)
            r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(magnitude));
        else if (single)
            r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude));
        else
            r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        body.assign(buffer, r.ptr);
    } else if (IsStandard(spec, kind, precision)) {
        if (kind == 'D') {
            // D3 becomes the pattern "000", so 7 gives "007". The max turns the -1 of a bare D
            // into one digit; a negative count would become a huge string length.
            body =
                ApplyPattern(std::round(magnitude), std::string(static_cast<std::size_t>(std::max(precision, 1)), '0'));
        } else if (kind == 'X' || kind == 'x') {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(magnitude));
            body = buffer;
            while (static_cast<int>(body.size()) < precision) body.insert(body.begin(), '0');
        } else {
            // Without a precision, integers get no decimals and floating values two: N turns
            // 1234.5 into "1,234.50" through "#,##0.00".
            int digits = precision < 0 ? (integral ? 0 : 2) : precision;
            std::string pattern = kind == 'N' ? "#,##0" : "0";
            if (digits > 0) {
                pattern.push_back('.');
                pattern.append(static_cast<std::size_t>(digits), '0');
            }
            body = ApplyPattern(magnitude, pattern);
        }
    } else {
        body = ApplyPattern(magnitude, spec);
    }
    // A value that rounds to zero loses its sign: -0.001 with F2 gives "0.00", not "-0.00".
    bool allZero = body.find_first_not_of("0.,") == std::string::npos;
    if (negative && !allZero) out += '-';
    out += body;
}

}  // namespace

void AppendInteger(std::string& out, long long value, std::string_view spec) {
    AppendNumber(out, static_cast<double>(value), true, spec, false);
}
void AppendUnsigned(std::string& out, unsigned long long value, std::string_view spec) {
    AppendNumber(out, static_cast<double>(value), true, spec, false);
}
// NaN and infinities are written here whatever the spec, because the digit code further on needs a
// finite value.
void AppendFloating(std::string& out, double value, std::string_view spec, bool singlePrecision) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    AppendNumber(out, value, false, spec, singlePrecision);
}

}  // namespace FormatDetail

std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the text "{0}" and not
        // the first argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        auto close = pattern.find('}', i);
        // An opening brace that is never closed prints the rest of the pattern unchanged.
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        int alignment = 0;
        // The spec is cut off first so that its commas are not taken for an alignment:
        // "{0,10:#,##0}" has alignment 10 and spec "#,##0".
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            alignment = std::atoi(std::string(item.substr(comma + 1)).c_str());
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        // The number must fill the whole item, so "{}" and "{0x}" are also copied as written.
        if (parsed.ec != std::errc{} || parsed.ptr != item.data() + item.size() || index >= count) {
            out += pattern.substr(i, close - i + 1);
        } else {
            std::string piece;
            args[index].AppendTo(piece, spec);
            // A positive alignment pads on the left and a negative one on the right: 42 in "{0,6}"
            // gets four leading spaces. Longer text is not cut.
            auto width = static_cast<std::size_t>(std::abs(alignment));
            if (piece.size() < width) {
                if (alignment > 0)
                    piece.insert(0, width - piece.size(), ' ');
                else
                    piece.append(width - piece.size(), ' ');
            }
            out += piece;
        }
        i = close;
    }
    return out;
}

}  // namespace Kestrum::Engine
