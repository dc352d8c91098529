/*
 * Keeps the stretch percent in the settings store; factor() and stretchedSeconds() both read it
 * through percent(), so they see only listed values.
 */
#include "core/util/MoreTime.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/Settings.h"

int MoreTime::percent() {
    const int stored = engine::Settings::instance().getInt(kKey, 100);
    for (int p : kPercents)
        if (p == stored) return p;
    return 100;
}

void MoreTime::setPercent(int wanted) {
    int best = kPercents[0];
    // The strict < keeps the smaller percent on a tie: 125 stores 100.
    for (int p : kPercents)
        if (std::abs(p - wanted) < std::abs(best - wanted)) best = p;
    engine::Settings::instance().setInt(kKey, best);
}

float MoreTime::factor() { return static_cast<float>(percent()) / 100.f; }

int MoreTime::stretchedSeconds(int seconds) {
    return static_cast<int>(std::lround(static_cast<double>(seconds) * percent() / 100.0));
}
