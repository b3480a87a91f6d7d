// The Base64 and HMAC-SHA1 primitives of the preference format, against published vectors and
// against a plain reference written here.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/HmacSha1.h"
#include "support/HexText.h"

namespace Kestrum::Engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The generator is seeded by the caller, so the same length and seed give the same bytes on every
// run and a failure can be repeated. Each byte is the low 8 bits of one draw.
std::vector<std::uint8_t> RandomBytes(std::size_t length, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

/// Base64 one bit at a time: slow and obviously right.
std::string ReferenceBase64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::uint32_t bits = 0;
    int count = 0;
    for (auto b : bytes) {
        // Bits already written are left above the unread ones and are masked off when a character
        // is picked. At most 12 unread bits are held, 4 left over plus 8 new, so the ones pushed
        // out of the 32 are long used.
        bits = (bits << 8) | b;
        count += 8;
        // For "M", which is 01001101, the count goes from 8 to 2 and the top six bits 010011 give
        // index 19, the letter T. The bits 01 remain.
        while (count >= 6) {
            count -= 6;
            text += alphabet[(bits >> count) & 63];
        }
    }
    // Two or four bits can be left over, and zeros fill them up to six. For "M" the remaining 01
    // becomes 010000, index 16, the letter Q, and the padding then makes "TQ==".
    if (count > 0) text += alphabet[(bits << (6 - count)) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

using Kestrum::Tests::Hex;

TEST(Base64, EncodesEveryPaddingCase) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"M", "TQ=="},
                                                           {"Ma", "TWE="},
                                                           {"Man", "TWFu"},
                                                           {"Many", "TWFueQ=="},
                                                           {"Many ", "TWFueSA="},
                                                           {"Many h", "TWFueSBo"}};
    for (const auto& [plain, encoded] : vectors) EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
}

TEST(Base64, EveryLengthAndByteEncodesAsTheReferenceAndDecodesBack) {
    std::string text = "left over from an earlier, longer value";  // the storage is reused
    // Consecutive lengths pass through all three remainders modulo 3, so full groups and both
    // kinds of padding occur at many sizes, starting with empty input.
    for (std::size_t length = 0; length <= 200; ++length) {
        const auto bytes = RandomBytes(length, static_cast<std::uint32_t>(length));
        // This overload writes into the caller's string and has to replace what is there.
        // Appending would already fail at length 0, where the expected text is empty.
        Base64::Encode(bytes, text);
        ASSERT_EQ(text, ReferenceBase64(bytes)) << length << " bytes";
        std::vector<std::uint8_t> decoded;
        ASSERT_TRUE(Base64::TryDecode(text, decoded));
        EXPECT_EQ(decoded, bytes);
    }
    std::vector<std::uint8_t> everyByte(256);
    for (int i = 0; i < 256; ++i) everyByte[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64::Encode(everyByte), ReferenceBase64(everyByte));
}

TEST(HmacSha1, MatchesThePublishedVectors) {
    // Test cases 1 and 2 of the HMAC-SHA1 test vectors (RFC 2202).
    std::array<std::uint8_t, HmacSha1::Length> tag{};
    const std::vector<std::uint8_t> key1(20, 0x0b);
    HmacSha1::Compute(key1, Bytes("Hi There"), tag);
    EXPECT_EQ(Hex(tag), "b617318655057264e28bc0b6fb378c8ef146be00");
    HmacSha1 mac;
    // The second message arrives in two pieces, yet the tag must equal the published one for the
    // joined text. The same context type therefore has to carry its hash state across Update
    // calls.
    mac.Begin(Bytes("Jefe"));
    mac.Update(Bytes("what do ya want "));
    mac.Update(Bytes("for nothing?"));
    mac.Finish(tag);
    EXPECT_EQ(Hex(tag), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(HmacSha1, OneContextUsedForManyKeysAndPiecesAgreesWithTheOneCall) {
    HmacSha1 mac;
    const auto data = RandomBytes(10000, 7);
    // SHA-1 works on 64-byte blocks, and HMAC hashes a key longer than that before using it. The
    // lengths cover an empty key, short keys, a key of exactly one block and one beyond it.
    for (std::size_t keyLength : {0u, 1u, 20u, 64u, 100u}) {
        const auto key = RandomBytes(keyLength, static_cast<std::uint32_t>(keyLength) + 1);
        std::array<std::uint8_t, HmacSha1::Length> expected{};
        HmacSha1::Compute(key, data, expected);
        // Pieces of 63 and 64 bytes fall just off and exactly on the block boundary. With 4096 the
        // last piece is only 1808 bytes, and 10000 passes the whole message at once.
        for (std::size_t piece : {1u, 63u, 64u, 4096u, 10000u}) {
            std::array<std::uint8_t, HmacSha1::Length> tag{};
            // Begin must drop everything from the previous key and message, because this one
            // context runs through all the combinations.
            mac.Begin(key);
            for (std::size_t at = 0; at < data.size(); at += piece)
                mac.Update(std::span(data).subspan(at, std::min(piece, data.size() - at)));
            mac.Finish(tag);
            EXPECT_EQ(Hex(tag), Hex(expected)) << keyLength << "-byte key, pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace Kestrum::Engine
