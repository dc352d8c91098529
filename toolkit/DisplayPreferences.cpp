/*
 * Reads and writes the display preferences directly in the engine's settings store, keeping no
 * copy, so each getter reflects what is stored at that moment.
 */
#include "toolkit/DisplayPreferences.h"

#include <cstdlib>

#include "engine/platform/Settings.h"

namespace toolkit {

bool DisplayPreferences::reducedMotion() { return engine::Settings::instance().getBool(kReducedMotionKey, false); }

void DisplayPreferences::setReducedMotion(bool reduced) {
    engine::Settings::instance().setBool(kReducedMotionKey, reduced);
}

int DisplayPreferences::textScalePercent() {
    const int stored = engine::Settings::instance().getInt(kTextScaleKey, 100);
    for (int s : kTextScales)
        if (s == stored) return s;
    return 100;
}

void DisplayPreferences::setTextScalePercent(int percent) {
    int best = kTextScales[0];
    // Compares distances: 110 gives 100, 113 gives 125, and anything above 150 gives 150.
    for (int s : kTextScales)
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    engine::Settings::instance().setInt(kTextScaleKey, best);
}

float DisplayPreferences::textScale() { return static_cast<float>(textScalePercent()) / 100.f; }

}  // namespace toolkit
