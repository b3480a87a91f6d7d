// The character-code fuzz target's body over a few thousand generated inputs, in every test run.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "fuzz/common/CharacterCodeTextFuzz.h"
#include "support/FuzzInputs.h"

// Feeds the character-code fuzz target 4000 inputs put together from text fragments, so that the
// ordinary test run covers its body too. Engine console output is off while the inputs run and
// comes back on at the end. RunFuzzTarget gets the fragments and a lambda that hands each
// generated buffer on as pointer and length.
TEST(CharacterCodeTextFuzz, DecoderAndRecordReadersOverGeneratedInputs) {
    Kestrum::Engine::Log::SetConsole(false);
    // Most pieces are codes of JSON punctuation, such as "123 " for {, or of whole words such as
    // true and null, so random joins can form near-valid JSON.
    const std::vector<std::string> fragments = {" ",
                                                "123 ",
                                                "125 ",
                                                "34 ",
                                                "58 ",
                                                "44 ",
                                                "91 ",
                                                "93 ",
                                                "-1 ",
                                                "x ",
                                                "2147483647 ",
                                                "99999999999 ",
                                                "48 ",
                                                "116 114 117 101 ",
                                                "110 117 108 108 "};
    Kestrum::Tests::RunFuzzTarget(
        "FuzzCharacterCodeText", fragments, 4000, 6101,
        [](const std::uint8_t* d, std::size_t n) { Kestrum::Tests::Fuzz::FuzzCharacterCodeText(d, n); });
    Kestrum::Engine::Log::SetConsole(true);
}
