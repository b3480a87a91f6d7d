#pragma once
// Inputs for running fuzz targets' bodies inside the normal test suite: the target's seed corpus
// and random edits of it, with a fixed seed so that every run checks the same inputs.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Kestrum::Tests {

using FuzzBytes = std::vector<std::uint8_t>;

inline std::vector<FuzzBytes> FuzzSeeds(const std::string& target) {
    std::vector<FuzzBytes> seeds;
    const auto directory = std::filesystem::path(KESTRUM_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

/// A few random edits of `input`: bytes flipped, inserted or removed, a run repeated, a fragment spliced in.
inline FuzzBytes FuzzMutate(FuzzBytes input, std::mt19937& random, const std::vector<std::string>& fragments) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        const auto pos = input.begin() + static_cast<std::ptrdiff_t>(at);
        switch (random() % 6) {
            case 0:
                if (!input.empty())
                    input[std::min(at, input.size() - 1)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1: input.insert(pos, static_cast<std::uint8_t>(random())); break;
            case 2:
                if (at < input.size()) input.erase(pos);
                break;
            case 3:
                if (at < input.size()) {
                    const std::size_t length = std::min<std::size_t>(input.size() - at, 1 + random() % 16);
                    FuzzBytes run(pos, pos + static_cast<std::ptrdiff_t>(length));
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                }
                break;
            default: {
                const auto& fragment = fragments[random() % fragments.size()];
                input.insert(pos, fragment.begin(), fragment.end());
            }
        }
    }
    return input;
}

/// Runs `target` over the seeds, random bytes and `count` mutations that build on each other.
template <class F>
void RunFuzzTarget(const std::string& corpusName, const std::vector<std::string>& fragments, int count,
                   std::uint32_t seed, F target) {
    std::mt19937 random(seed);
    auto corpus = FuzzSeeds(corpusName);
    const std::size_t seeds = corpus.size();
    for (auto& input : corpus) target(input.data(), input.size());
    for (int i = 0; i < count; ++i) {
        FuzzBytes input;
        if (i % 5 == 0) {
            input.resize(random() % 200);
            for (auto& b : input) b = static_cast<std::uint8_t>(random());
        } else {
            input = FuzzMutate(corpus[random() % corpus.size()], random, fragments);
        }
        target(input.data(), input.size());
        if (corpus.size() < seeds + 300) corpus.push_back(std::move(input));
    }
}

}  // namespace Kestrum::Tests
