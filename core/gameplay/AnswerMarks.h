#pragma once
// The marks that tell a right and a wrong answer apart by shape as well as by
// colour, for players who do not see the green and the red apart: a tick on
// the right text option and a cross on the one chosen wrongly, at the left end
// of the option, its text moved over to make room. The feedback popups carry
// the same marks from the scene file ("popupRight/mark", "popupWrong/mark").
#include "engine/math/Color.h"

namespace toolkit {
class TextMenuItem;
}

class AnswerMarks {
public:
    static constexpr const char* kRightFrame = "common-images::icon-check.png";
    static constexpr const char* kWrongFrame = "common-images::icon-close.png";
    // Dark enough to keep 3:1 on the light right / wrong faces, seen with any
    // of the three colour-vision deficiencies as well.
    static constexpr engine::Color3B kRightColour{20, 90, 40};
    static constexpr engine::Color3B kWrongColour{150, 30, 24};
    static constexpr const char* kMarkName = "answerMark";
    // Height of a mark on an option, points.
    static constexpr float kOptionMarkPoints = 16.f;

    // Puts the right (tick) or wrong (cross) mark on `option`, replacing one it
    // has; the label's room shrinks by the mark's width. False (logged) when
    // the mark's frame is not loaded.
    static bool markOption(toolkit::TextMenuItem& option, bool right);
};
