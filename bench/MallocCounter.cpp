#include "bench/MallocCounter.h"

#include <cstddef>

// The C library's own allocator (glibc exports it under these names).
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {
thread_local size_t mallocs = 0;
}  // namespace

namespace bench {
size_t mallocsOnThisThread() { return mallocs; }
}  // namespace bench

extern "C" {

void* malloc(size_t size) {
    ++mallocs;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    ++mallocs;
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    ++mallocs;
    return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

}  // extern "C"
