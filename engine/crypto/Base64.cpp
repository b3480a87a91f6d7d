#include "engine/crypto/Base64.h"

#include <climits>

#include <openssl/evp.h>

namespace Kestrum::Engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    Encode(bytes, text);
    return text;
}

void Base64::Encode(std::span<const std::uint8_t> bytes, std::string& text) {
    text.clear();
    if (bytes.empty()) return;
    // EVP_EncodeBlock writes a terminating zero after the text.
    text.resize(4 * ((bytes.size() + 2) / 3) + 1);
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
}

std::optional<std::size_t> Base64::TryDecode(std::string_view text, std::span<std::uint8_t> destination) {
    std::string compact;
    std::string_view input = text;
    for (char c : text) {
        if (IsSkipped(c)) {
            compact.reserve(text.size());
            for (char k : text)
                if (!IsSkipped(k)) compact.push_back(k);
            input = compact;
            break;
        }
    }
    if (input.size() % 4 != 0 || input.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    if (input.empty()) return 0;
    std::size_t padding = 0;
    for (char c : input) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !IsAlphabet(c)) return std::nullopt;  // padding only at the very end
    }
    if (padding > 2) return std::nullopt;
    const std::size_t whole = MaxDecodedLength(input.size());
    if (destination.size() < whole) return std::nullopt;
    // EVP_DecodeBlock answers whole groups of three bytes, padding included; the padding is cut here.
    const int written = EVP_DecodeBlock(destination.data(), reinterpret_cast<const unsigned char*>(input.data()),
                                        static_cast<int>(input.size()));
    if (written < 0 || static_cast<std::size_t>(written) != whole) return std::nullopt;
    return whole - padding;
}

bool Base64::TryDecode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.resize(MaxDecodedLength(text.size()));
    auto length = TryDecode(text, std::span<std::uint8_t>(bytes));
    bytes.resize(length.value_or(0));
    return length.has_value();
}

}  // namespace Kestrum::Engine
