#pragma once
// Counts heap allocations made through operator new on the calling thread
// while a scope is open, so a test can state "this frame allocates nothing"
// without timing anything. Linking this file replaces the global operator
// new and delete of the program (they forward to malloc and free); only the
// programs that link the `allocation_counter` library get it.
//
//   harness::AllocationScope scope;
//   h.step();
//   EXPECT_EQ(scope.count(), 0u);
//
// With QUIZ_ALLOCATION_TRACE=1 in the environment every allocation counted
// inside a scope also prints a backtrace to stderr (to find who allocates).
#include <cstddef>
#include <vector>

namespace harness {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Allocations on this thread since the scope opened (nested scopes included).
    size_t count() const;
    size_t bytes() const;

private:
    size_t startCount_;
    size_t startBytes_;
};

// Every allocation this thread has made since it started (any scope or none).
size_t allocationsOnThisThread();

// The allocations each of `calls` calls of step() made, in order (the list
// itself is made before the first call).
template <typename Step>
std::vector<size_t> allocationsPerCall(size_t calls, Step step) {
    std::vector<size_t> counts(calls);
    for (size_t& count : counts) {
        AllocationScope scope;
        step();
        count = scope.count();
    }
    return counts;
}

}  // namespace harness
