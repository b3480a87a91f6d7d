#include "persistence/values/MaskSource.h"

#include "engine/core/RandomSeeds.h"

namespace Kestrum::Infrastructure::Values {

std::uint32_t MaskSource::Next() {
    thread_local std::uint64_t state = [] {
        std::uint64_t seed = (static_cast<std::uint64_t>(Engine::RandomSeeds::Next("MaskSource")) << 32) ^
                             Engine::RandomSeeds::Next("MaskSource");
        return seed == 0 ? 0x9E3779B97F4A7C15ULL : seed;
    }();
    // xorshift64*: a mask only has to be unpredictable to a memory scanner, not to a cryptanalyst.
    std::uint32_t mask = 0;
    while (mask == 0) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        mask = static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1DULL) >> 32);
    }
    return mask;
}

}  // namespace Kestrum::Infrastructure::Values
