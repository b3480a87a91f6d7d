#pragma once
// Fresh masks for the masked numbers: fast, per thread, seeded from the run's seed.
#include <cstdint>

namespace Kestrum::Infrastructure::Values {

class MaskSource {
public:
    /// A non-zero 32-bit mask.
    static std::uint32_t Next();
};

}  // namespace Kestrum::Infrastructure::Values
