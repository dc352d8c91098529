/*
 * Replaces the global allocation operators with versions that raise per-thread totals and then
 * call malloc or aligned_alloc. The totals are never set back: a scope copies them when it opens
 * and subtracts the copy when asked, which is what lets scopes nest. An open scope also switches
 * on the optional backtrace for its thread.
 */
#include "tests/harness/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace harness {

namespace {

// Being per thread, the totals need no locking, and work done by other threads doesn't disturb a
// measurement.
thread_local size_t tCount = 0;
thread_local size_t tBytes = 0;
thread_local int tOpenScopes = 0;
thread_local bool tTracing = false;  // inside the tracer: its own allocations are not traced

bool traceWanted() {
    // The environment is read once, at the first allocation inside a scope. Unset, empty or
    // starting with '0' means off.
    static const bool wanted = [] {
        const char* v = std::getenv("QUIZ_ALLOCATION_TRACE");
        return v && *v && *v != '0';
    }();
    return wanted;
}

void trace(size_t size) {
    if (tTracing || !traceWanted()) return;
    tTracing = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[64];
    const int len = snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
    // Writing straight to the descriptor avoids stream buffers, which could allocate in the middle
    // of an allocation.
    if (len > 0) (void)!write(2, line, static_cast<size_t>(len));
    backtrace_symbols_fd(frames + 2, n > 2 ? n - 2 : 0, 2);
    tTracing = false;
}

void* allocate(size_t size) {
    ++tCount;
    tBytes += size;
    if (tOpenScopes > 0) trace(size);
    // malloc(0) may return null, but operator new must return a non-null pointer. The byte total
    // has already taken the requested 0.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        // The standard protocol: the handler frees some memory and the loop tries again, or it
        // throws or ends the program. A handler that does none of these would loop forever.
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateAligned(size_t size, std::align_val_t align) {
    ++tCount;
    tBytes += size;
    if (tOpenScopes > 0) trace(size);
    const size_t a = static_cast<size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 give 35 /
    // 16 * 16 = 32. A size of 0 rounds to 0 and takes one whole alignment unit instead.
    const size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

AllocationScope::AllocationScope() : startCount_(tCount), startBytes_(tBytes) { ++tOpenScopes; }
AllocationScope::~AllocationScope() { --tOpenScopes; }
size_t AllocationScope::count() const { return tCount - startCount_; }
size_t AllocationScope::bytes() const { return tBytes - startBytes_; }

size_t allocationsOnThisThread() { return tCount; }

}  // namespace harness

// The replaced global allocation functions.
void* operator new(size_t size) { return harness::allocate(size); }
void* operator new[](size_t size) { return harness::allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return harness::allocate(size);
    } catch (...) {
        // The function is noexcept, so an exception leaving it would end the program; failure
        // becomes null.
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return harness::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t a) { return harness::allocateAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return harness::allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released with free too, so all the forms of delete can share it.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
