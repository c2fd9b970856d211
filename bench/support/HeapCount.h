#pragma once
// The heap allocations of the whole benchmark program since it started, counted by the
// program's own operator new (HeapCount.cpp, linked into the benchmarks that report "allocs").
// A benchmark reads the count before and after its measured frames.
#include <cstdint>

namespace PfBench {

std::uint64_t HeapAllocations();

}  // namespace PfBench
