/*
 * Returns whole Unix seconds from one process-wide override if set, otherwise from the system
 * clock.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <optional>

namespace engine {

namespace {
std::optional<int64_t> fakeNow;

int64_t systemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::now() { return fakeNow ? *fakeNow : systemNow(); }

void Clock::setFake(int64_t t) { fakeNow = t; }

// now() is read before the assignment: frozen at 100, advance(5) gives 105.
void Clock::advance(int64_t seconds) { fakeNow = now() + seconds; }

void Clock::useSystem() { fakeNow.reset(); }

bool Clock::isFake() { return fakeNow.has_value(); }

}  // namespace engine
