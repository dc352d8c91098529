#pragma once
// Lays a UTF-32 text out with a bitmap font: newlines, kerning, word wrap at
// a maximum line width, and the alignment of the lines inside the box.
// Plain data in, plain data out; the label turns it into quads.
#include <map>
#include <string>
#include <vector>

#include "engine/labels/BitmapFont.h"
#include "engine/labels/LetterInfo.h"
#include "engine/labels/TextAlignment.h"
#include "engine/math/Size.h"

namespace engine {

struct TextLayout {
    struct Settings {
        float fontScale = 1;       // glyph pixels -> points
        float lineHeight = 0;      // points; 0 uses the font's, scaled
        float maxLineWidth = 0;    // points; > 0 wraps words
        float additionalKerning = 0;
        Size dimensions;           // a side of 0 follows the text
        TextHAlignment hAlign = TextHAlignment::Left;
        TextVAlignment vAlign = TextVAlignment::Top;
    };

    static TextLayout compute(const BitmapFont& font, const std::u32string& text, const Settings& settings);

    std::vector<LetterInfo> letters;
    std::vector<float> linesWidth;    // extent of each line's glyphs
    std::vector<float> linesOffsetX;  // where each line starts inside the box
    float letterOffsetY = 0;          // y of the text's top inside the box
    float lineHeight = 0;
    Size contentSize;
    // Quads each page draws, by page id.
    std::map<int, int> quadsPerPage;
    std::vector<char32_t> missing;    // characters without a glyph, in order met
};

}  // namespace engine
