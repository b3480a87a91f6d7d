#pragma once
// Text formatting with numbered placeholders: "{0}", "{1:00}", "{0:F2}", "{2,6}".
// Numbers format as the game's texts and log lines expect: shortest round-trip floats,
// "True"/"False" for booleans, custom patterns of '0' and '#' digits.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kestrum::Engine {

namespace FormatDetail {
void AppendInteger(std::string& out, long long value, std::string_view spec);
void AppendUnsigned(std::string& out, unsigned long long value, std::string_view spec);
void AppendFloating(std::string& out, double value, std::string_view spec, bool singlePrecision);

template <class T>
concept HasToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
}  // namespace FormatDetail

/// One argument of Format, captured by reference for the duration of the call.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value) : _value(&value), _append(&AppendValue<T>) {}  // NOLINT: implicit by design

    void AppendTo(std::string& out, std::string_view spec) const { _append(out, _value, spec); }

private:
    template <class T>
    static void AppendValue(std::string& out, const void* raw, std::string_view spec) {
        const T& v = *static_cast<const T*>(raw);
        if constexpr (std::is_same_v<T, bool>) {
            out += v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            out += v;
        } else if constexpr (std::is_enum_v<T> && FormatDetail::HasToString<T>) {
            out += ToString(v);
        } else if constexpr (std::is_enum_v<T>) {
            FormatDetail::AppendInteger(out, static_cast<long long>(v), spec);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            FormatDetail::AppendInteger(out, static_cast<long long>(v), spec);
        } else if constexpr (std::is_integral_v<T>) {
            FormatDetail::AppendUnsigned(out, static_cast<unsigned long long>(v), spec);
        } else if constexpr (std::is_floating_point_v<T>) {
            FormatDetail::AppendFloating(out, static_cast<double>(v), spec, std::is_same_v<T, float>);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            out += std::string_view(v);
        } else if constexpr (FormatDetail::HasToString<T>) {
            out += ToString(v);
        } else if constexpr (std::is_pointer_v<T>) {
            out += v ? "<object>" : "null";
        } else {
            static_assert(sizeof(T) == 0, "Format: no ToString(const T&) for this type");
        }
    }

    const void* _value;
    void (*_append)(std::string&, const void*, std::string_view);
};

/// Formats `pattern` with the arguments; "{{" and "}}" are literal braces, a missing index prints as is.
std::string FormatArgs(std::string_view pattern, const FormatArg* args, std::size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, list, sizeof...(A));
    }
}

}  // namespace Kestrum::Engine
