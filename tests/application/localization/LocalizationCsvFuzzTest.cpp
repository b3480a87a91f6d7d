// The localization table fuzz target's body over a few thousand generated inputs, in every test run.
#include <gtest/gtest.h>

#include "fuzz/common/LocalizationCsvFuzz.h"
#include "support/FuzzInputs.h"

TEST(LocalizationCsvFuzz, ReaderOverGeneratedInputs) {
    const std::vector<std::string> fragments = {",",         "\"",        "\"\"",         "\n",      "\r\n", " ",
                                                "[_quote_]", "[_comma_]", "[_newline_]",  "。",      "（",   "）",
                                                "KEY",       "k",         "\xef\xbb\xbf", "\xc2\xa0"};
    Kestrum::Tests::RunFuzzTarget(
        "FuzzLocalizationCsv", fragments, 4000, 1601,
        [](const std::uint8_t* d, std::size_t n) { Kestrum::Tests::Fuzz::FuzzLocalizationCsv(d, n); });
}
