#pragma once
// The player's "more time" setting: the hearts mode's level timer and the
// pace of the multiplayer options stretched by 1.5 or 2, for players who
// need longer to read or to answer. Kept in the settings store as the int
// "moreTime" (percent: 100, the default, 150 or 200). Nothing reported to
// the host or kept as progress depends on it: only how long a question waits.
class MoreTime {
public:
    static constexpr const char* kKey = "moreTime";
    static constexpr int kPercents[] = {100, 150, 200};

    // The stored percent, one of kPercents (anything else stored reads 100).
    static int percent();
    // Stores the nearest of kPercents.
    static void setPercent(int percent);
    // percent() / 100.
    static float factor();
    // `seconds` stretched by factor(), rounded to whole seconds.
    static int stretchedSeconds(int seconds);
};
