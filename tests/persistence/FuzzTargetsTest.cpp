// The fuzz targets' bodies run in the normal test suite too, over a few thousand generated and
// mutated inputs with a fixed seed: every build checks what the fuzzer checks, briefly.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "fuzz/common/CatalogueFuzz.h"
#include "fuzz/common/CompletedModelsFuzz.h"
#include "fuzz/common/ConfigDownloadFuzz.h"
#include "fuzz/common/InstallTimeFuzz.h"
#include "fuzz/common/ItemStorageFuzz.h"
#include "fuzz/common/ModelFileFuzz.h"
#include "fuzz/common/StoredValueFuzz.h"

namespace Kestrum::Tests::Fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// The target's corpus folder, and `shipped` (a folder of the source tree) as the fuzz build seeds it.
std::vector<Bytes> Seeds(const std::string& target, const std::string& shipped = {}) {
    std::vector<Bytes> seeds;
    // The corpus folder is expected to exist: the directory iterator throws on a missing one. It
    // doesn't go down into subfolders.
    std::vector<std::filesystem::path> directories{std::filesystem::path(KESTRUM_SOURCE_DIR) / "tests/fuzz/corpus" /
                                                   target};
    // An empty `shipped` means the target has its corpus folder alone.
    if (!shipped.empty()) directories.push_back(std::filesystem::path(KESTRUM_SOURCE_DIR) / shipped);
    for (const auto& directory : directories)
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            std::ifstream in(entry.path(), std::ios::binary);
            // Each file becomes one seed, byte for byte. The order of a directory walk isn't
            // specified, so the same random numbers can pick different files on another machine.
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return seeds;
}

/// One random edit of `input`: a byte changed, inserted or removed, a run duplicated, or a
/// fragment spliced in.
Bytes Mutate(Bytes input, std::mt19937& random, const std::vector<std::string>& fragments) {
    // One call makes one to four edits, each working on the result of the one before.
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, which lets the inserting cases append at the end. The
        // cases that need an existing byte check for that themselves.
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        // Values 4 and 5 both fall to the default, so splicing in a fragment is twice as likely as
        // each other edit.
        switch (random() % 6) {
            case 0:
                // Flips a single bit. A position at the end is pulled back to the last byte, and
                // an empty input is left alone.
                if (!input.empty())
                    input[std::min(at, input.size() - 1)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
                break;
            case 2:
                if (at < input.size()) input.erase(input.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 3:
                if (at < input.size()) {
                    // The run is 1 to 16 bytes long but ends with the input: at position 7 of 10
                    // bytes it is 3 at most.
                    const std::size_t length = std::min<std::size_t>(input.size() - at, 1 + random() % 16);
                    // The run is copied out first, because a vector can't take a range of itself
                    // as the source of an insert.
                    Bytes run(input.begin() + static_cast<std::ptrdiff_t>(at),
                              input.begin() + static_cast<std::ptrdiff_t>(at + length));
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                }
                break;
            default: {
                // The fragment list must not be empty, or the remainder would divide by zero.
                const auto& fragment = fragments[random() % fragments.size()];
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), fragment.begin(), fragment.end());
            }
        }
    }
    return input;
}

// Turns console logging off while a target runs over thousands of bad inputs. The switch belongs
// to the log and not to the test, so TearDown has to turn it back on for the tests that follow.
class FuzzTargets : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetConsole(false); }
    void TearDown() override { Engine::Log::SetConsole(true); }
};

TEST_F(FuzzTargets, StoredValueReaderOverGeneratedInputs) {
    // The standard fixes the number sequence of mt19937 for a given seed, and the code takes
    // remainders of it and no library distributions, so the numbers drawn don't depend on the
    // platform.
    std::mt19937 random(20240611);
    const std::vector<std::string> fragments = {"=", "==", "A", "/", "+", "\n", " ", "%", "AAAA", "\xff"};
    auto corpus = Seeds("FuzzStoredValue");
    const std::size_t seeds = corpus.size();
    for (int i = 0; i < 3000; ++i) {
        Bytes input;
        // Every third input is plain random bytes, 1 to 140 of them, and the rest are mutations.
        // As i = 0 is a random one and joins the corpus, there is something to mutate by i = 1.
        if (i % 3 == 0) {
            input.resize(1 + random() % 140);
            for (auto& b : input) b = static_cast<std::uint8_t>(random());
        } else {
            input = Mutate(corpus[random() % corpus.size()], random, fragments);
        }
        FuzzStoredValue(input.data(), input.size());
        // The first 200 inputs join the corpus, so later mutations can build on earlier ones. The
        // input is moved away here, so the target has to run first.
        if (corpus.size() < seeds + 200) corpus.push_back(std::move(input));
    }
    // An untouched valid blob reads back (mode 4 with nothing to XOR).
    const std::uint8_t unchanged[] = {4, 0, 0};
    FuzzStoredValue(unchanged, sizeof unchanged);
}

TEST_F(FuzzTargets, ItemStorageJsonOverGeneratedInputs) {
    std::mt19937 random(77);
    // Pieces of the format mixed with awkward numbers: 2147483648 is one above the largest 32-bit
    // signed integer, and 1e999 is beyond a double.
    const std::vector<std::string> fragments = {"{",
                                                "}",
                                                "[",
                                                "]",
                                                ",",
                                                ":",
                                                "\"",
                                                "null",
                                                "true",
                                                "1e999",
                                                "-",
                                                "0",
                                                "2147483648",
                                                "\"type\":\"Amount\"",
                                                "\"type\":\"Progress\"",
                                                "\"storage\":",
                                                "\"parameters\":[",
                                                "\"value\":",
                                                "\"$type\":\"x\"",
                                                "\\u0000",
                                                "1.5"};
    auto corpus = Seeds("FuzzItemStorage");
    const std::size_t seeds = corpus.size();
    for (int i = 0; i < 3000; ++i) {
        // Each input comes from an existing entry, with no purely random ones, so much of the JSON
        // structure survives. At least one seed file is needed for the remainder to be valid.
        Bytes input = Mutate(corpus[random() % corpus.size()], random, fragments);
        FuzzItemStorageJson(input.data(), input.size());
        if (corpus.size() < seeds + 200) corpus.push_back(std::move(input));
    }
}

/// The outside texts that have no checker of their own upstream: seeds, then mutations of them.
TEST_F(FuzzTargets, OutsideTextsOverMutatedSeeds) {
    struct Target {
        const char* name;
        const char* shipped;
        // Has the shape of a libFuzzer entry point. The returned number is not used here.
        int (*body)(const std::uint8_t*, std::size_t);
    };
    // The second column adds real shipped files to the corpus, and "" adds none. A new target
    // needs its corpus folder under the name in the first column.
    const Target targets[] = {{"FuzzConfigDownload", "tools/configs", &FuzzConfigDownload},
                              {"FuzzModelFile", "content/Models", &FuzzModelFile},
                              {"FuzzCatalogue", "content/LocalConfigs", &FuzzCatalogue},
                              {"FuzzCompletedModels", "", &FuzzCompletedModels},
                              {"FuzzInstallTime", "", &FuzzInstallTime}};
    const std::vector<std::string> fragments = {"{",          "}",    "[",        "]",     ",",    ":",
                                                "\"",         "\\",   "null",     "1e400", "1e39", "-1",
                                                "2147483647", "\r\n", "\r\n\r\n", "\x00",  "\xff", "[[[[[[[["};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        // The generator starts afresh for each target, so adding or reordering targets doesn't
        // change the numbers another one gets.
        std::mt19937 random(1234);
        auto corpus = Seeds(target.name, target.shipped);
        ASSERT_FALSE(corpus.empty());
        // The seeds run unchanged first, so a failure on a real file isn't hidden behind the
        // mutations.
        for (const auto& seed : corpus) target.body(seed.data(), seed.size());
        for (int i = 0; i < 400; ++i) {
            // The corpus doesn't grow here, so each input stays within one to four edits of a
            // seed.
            Bytes input = Mutate(corpus[random() % corpus.size()], random, fragments);
            target.body(input.data(), input.size());
        }
    }
}

}  // namespace
}  // namespace Kestrum::Tests::Fuzz
