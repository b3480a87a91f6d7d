#include "engine/core/RandomSeeds.h"

#include <mutex>
#include <random>
#include <string>
#include <unordered_map>

namespace Kestrum::Engine {
namespace {

// Worker threads of the engine may make generators too (the first masked number of a thread).
std::mutex& CountsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, std::uint64_t>& Counts() {
    static std::unordered_map<std::string, std::uint64_t> counts;
    return counts;
}

/// SplitMix64's finaliser: nearby inputs give unrelated outputs.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

/// FNV-1a: a name's hash that is the same on every machine and in every build.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ULL;
    return h;
}

}  // namespace

void RandomSeeds::SetSeed(std::uint64_t seed) {
    std::lock_guard lock(CountsMutex());
    _seed = seed;
    Counts().clear();
}

std::uint32_t RandomSeeds::Next(std::string_view name) {
    std::lock_guard lock(CountsMutex());
    std::uint64_t index = Counts()[std::string(name)]++;
    return static_cast<std::uint32_t>(Mix(Mix(_seed ^ HashName(name)) + index) >> 32);
}

std::uint64_t RandomSeeds::FromSystem() {
    std::random_device device;
    // Kept below 2^53 so that the logged number reads back exactly wherever it is pasted.
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device()) & ((1ULL << 53) - 1);
}

}  // namespace Kestrum::Engine
