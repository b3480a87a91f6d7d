#pragma once
// The run's one seed and the seeds of every random generator of the engine and the game, made
// from it: a headless run started with the same seed repeats exactly. Each generator asks for its
// seed under a name when it is made; the n-th generator of a name gets the same seed in every run
// with that seed, and generators of other names are not disturbed by it.
#include <cstdint>
#include <string_view>

namespace Kestrum::Engine {

class RandomSeeds {
public:
    /// Makes `seed` the run's seed and starts every name's count again.
    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed() { return _seed; }
    /// The seed of the next generator called `name`.
    static std::uint32_t Next(std::string_view name);
    /// A seed from the system, for a run that was given none.
    static std::uint64_t FromSystem();

private:
    static inline std::uint64_t _seed = 0;
};

}  // namespace Kestrum::Engine
