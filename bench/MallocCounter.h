#pragma once
// Counts the calls into the C allocator (malloc, calloc, realloc) made on the
// calling thread, for the benchmarks only: quiz_bench defines those three
// itself (bench/MallocCounter.cpp) and hands them on to the C library's. The
// program's operator new ends in malloc too, so what C code allocates
// (a GL driver, say) is this count less the operator new count of
// tests/harness/AllocationCounter.h.
#include <cstddef>

namespace bench {

size_t mallocsOnThisThread();

}  // namespace bench
