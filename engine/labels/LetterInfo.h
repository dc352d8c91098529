#pragma once
// Layout of one letter of a bitmap-font label (one per UTF-32 character of
// the string, newlines included).
#include <cstdint>

namespace engine {

struct LetterInfo {
    char32_t utf32Char = 0;
    // False for newlines and characters the font has no glyph for.
    bool valid = false;
    // Left and top edge of the glyph in points, from the line's start (x) and
    // from the top of the text (y, downwards negative). Add the line's
    // horizontal offset and the label's letter y offset to place it.
    float positionX = 0, positionY = 0;
    // Slot of the letter's quad in its page's atlas; -1 when it draws nothing.
    int atlasIndex = -1;
    int lineIndex = 0;
};

}  // namespace engine
