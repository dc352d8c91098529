#pragma once
// The player's display preferences, kept in the settings store and read by
// the scene toolkit whenever it builds a scene file:
//
//  - reduced motion (bool "reducedMotion", off by default): timed moves and
//    scalings take their end state at once (no sliding, popping or
//    bouncing), nodes marked motion="decoration" (confetti, glows) stay
//    hidden, and the game leaves out its shine and light effects; fades and
//    delays keep their time, so what shows when is unchanged;
//  - text size (int "textScale", percent: 100, 125 or 150): every label of a
//    scene file is drawn that much larger; a label that shrinks to fit its
//    box still fits it.
//
// Both take effect on the next screen built.
namespace toolkit {

class DisplayPreferences {
public:
    static constexpr const char* kReducedMotionKey = "reducedMotion";
    static constexpr const char* kTextScaleKey = "textScale";
    static constexpr int kTextScales[] = {100, 125, 150};

    static bool reducedMotion();
    static void setReducedMotion(bool reduced);
    // The stored text size, one of kTextScales (anything else stored reads 100).
    static int textScalePercent();
    // Stores the nearest of kTextScales.
    static void setTextScalePercent(int percent);
    // textScalePercent() / 100.
    static float textScale();
};

}  // namespace toolkit
