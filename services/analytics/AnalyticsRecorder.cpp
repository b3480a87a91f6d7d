/*
 * Turns a named event with its parameters into one JSON line and hands it to the store, from which
 * the uploader later takes whole batches. LogEvent formats the line, checks its size and appends
 * it, so an event passes or fails as a unit. The store has to be opened through
 * CheckAndFixDependencies before collection is switched on. Store and uploader live in the
 * recorder and share the same stored batches.
 */
#include "services/analytics/AnalyticsRecorder.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

std::filesystem::path AnalyticsRecorder::DefaultDirectory() {
    return Engine::Application::persistentDataPath() / "Analytics";
}

// The later initializers read the member _settings, not the parameter, which has been moved from
// by then. That relies on _settings being declared first. The uploader keeps a reference to
// _store, so it must stay declared after it and be destroyed before it.
AnalyticsRecorder::AnalyticsRecorder(AnalyticsSettings settings, std::filesystem::path directory)
    : _settings(std::move(settings)),
      _store(std::move(directory), static_cast<std::size_t>(_settings.batchEvents), _settings.maxStoredBytes),
      _uploader(_store, _settings) {}

std::string AnalyticsRecorder::CheckAndFixDependencies() {
    std::string error;
    // The text matches Available only on success, and AnalyticsEventsManager::Init compares
    // against it before it turns collection on.
    if (!_store.Open(error)) return "unavailable (" + error + ")";
    return Available;
}

namespace {

// The line is written by hand rather than through a JSON tree: building and dumping a tree took
// most of an event's time on the main thread. Readers parse it with the JSON library.

/// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The first byte is read without a check, so callers must pass at least one byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they end at the final
    // return 0, as a stray continuation byte does.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) return 0;  // overlong, surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        // After 0xF0 a second byte under 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF, the last code point.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

/// Appends `text` as a JSON string; bytes that are not UTF-8 become U+FFFD rather than being lost.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Only the bad byte is skipped, so reading resumes right behind it: 0xC3 followed
                // by "A" gives U+FFFD and then "A".
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += Hex[c >> 4];
                    out += Hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void AppendNumber(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion can't run
    // out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no infinities
        return;
    }
    char digits[32];
    // Without a format, to_chars writes the shortest text that reads back as the same double, at
    // most 24 characters: 0.1 stays 0.1, and 1e22 becomes 1e+22.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    // Keep it a floating-point number for readers: 2 is written 2.0.
    if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

}  // namespace

std::string AnalyticsRecorder::FormatEvent(std::string_view name, std::int64_t unixMilliseconds,
                                           const std::vector<Parameter>& parameters) {
    std::string line;
    line.reserve(64 + name.size() + parameters.size() * 32);
    line += "{\"event\":";
    AppendJsonString(line, name);
    line += ",\"time\":";
    AppendNumber(line, unixMilliseconds);
    line += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) line += ',';
        first = false;
        AppendJsonString(line, key);
        line += ':';
        std::visit(
            [&line](const auto& v) {
                // Text needs quotes and escapes; numbers pick their AppendNumber overload by type,
                // so the integer 1 is written 1 and the double 1 is written 1.0.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    AppendJsonString(line, v);
                else
                    AppendNumber(line, v);
            },
            value);
    }
    line += "}}";
    return line;
}

bool AnalyticsRecorder::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!_collectionEnabled) return false;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string line = FormatEvent(name, now, parameters);
    // Measured on the finished line, so escapes count too: a quote in a name takes two bytes. A
    // line exactly at the limit is kept.
    if (line.size() > _settings.maxEventBytes) {
        Log::Error("[AnalyticsRecorder] The event {0} takes {1} bytes, over the limit of {2}; it is dropped", name,
                   line.size(), _settings.maxEventBytes);
        return false;
    }
    return _store.Append(line);
}

}  // namespace Kestrum::Meta::Analytics
