#include <gtest/gtest.h>

#include "persistence/encryption/Utf8Helpers.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

TEST(Utf8Helpers, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\xB1", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xA7\xB1"},  // é € 🧱
        {"\xFF", R},
        {"\xC0\xAF", R + R},                  // overlong: both bytes stand alone
        {"\xE0\x80\x80", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xE2\x82", R},                      // truncated at the end: one replacement
        {"\xE2\x82"
         "A",
         R + "A"},
        {"\xF0\x9F\xA7"
         "x",
         R + "x"},
        {"\x80\x80", R + R},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8Helpers::Encode(c.in), c.out) << c.in;
    EXPECT_EQ(Utf8Helpers::GetMaxByteCount(5), 18u);
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Encryption
