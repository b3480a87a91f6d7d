#pragma once
// Heap allocations made by the calling thread, counted by the bench program's own global
// operator new (bench/AllocationCounter.cpp): a benchmark reads the count before and after its
// loop to report allocations per iteration. Only the bench program links the counting operators.
#include <cstdint>

namespace Kestrum::Bench {

/// Every operator new of any form on this thread since it started.
std::uint64_t ThreadAllocations();

}  // namespace Kestrum::Bench
