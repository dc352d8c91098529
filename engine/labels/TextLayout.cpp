/*
 * Places letters one by one with a moving pen, then aligns the finished lines. compute() makes a
 * Layouter that writes straight into the result; run() settles line height and wrap width first,
 * since place() reads both, and calls align() last because it needs the final line widths. place()
 * adds one letters entry per character, newlines and missing glyphs included, so letter indices
 * match text indices.
 */
#include "engine/labels/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Holds references to the caller's objects and appends to the output, so use it for a single run()
// while those objects live.
class Layouter {
public:
    Layouter(const BitmapFont& font, const std::u32string& text, const TextLayout::Settings& s, TextLayout& out)
        : font_(font), text_(text), s_(s), out_(out) {}

    void run() {
        out_.lineHeight = s_.lineHeight > 0 ? s_.lineHeight : font_.lineHeight() * s_.fontScale;
        wrapWidth_ = s_.maxLineWidth > 0 ? s_.maxLineWidth : s_.dimensions.width;
        out_.letters.reserve(text_.size());
        if (!text_.empty()) out_.linesWidth.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i) place(i);
        align();
    }

private:
    float kerningBetween(char32_t prev, char32_t c) const {
        // A prev of 0 marks the start of a line or word, where no kerning applies.
        return prev ? font_.kerning(prev, c) * s_.fontScale : 0.f;
    }
    // Right edge a glyph reaches when drawn with its pen at `pen`.
    float reach(const BitmapFontGlyph& g, float pen) const {
        // Takes the larger of drawn edge and advance, so a glyph leaning past its advance still
        // counts in full.
        return std::max(pen + (g.xOffset + g.rect.size.width) * s_.fontScale, pen + g.xAdvance * s_.fontScale);
    }
    // Width of the word starting at `i` when drawn from a pen at 0.
    float wordWidth(size_t i) const {
        float pen = 0, width = 0;
        char32_t prev = 0;
        for (; i < text_.size() && text_[i] != U'\n' && !isBreakingSpace(text_[i]); ++i) {
            const BitmapFontGlyph* g = font_.glyph(text_[i]);
            if (!g) continue;
            pen += kerningBetween(prev, text_[i]);
            width = std::max(width, reach(*g, pen));
            pen += g->xAdvance * s_.fontScale + s_.additionalKerning;
            prev = text_[i];
        }
        return width;
    }
    void newLine() {
        ++line_;
        pen_ = 0;
        prev_ = 0;
        out_.linesWidth.push_back(0);
    }

    void place(size_t i) {
        char32_t c = text_[i];
        LetterInfo info;
        info.utf32Char = c;
        info.lineIndex = line_;
        if (c == U'\n') {
            out_.letters.push_back(info);
            newLine();
            return;
        }
        const BitmapFontGlyph* g = font_.glyph(c);
        if (!g) {
            if (std::find(out_.missing.begin(), out_.missing.end(), c) == out_.missing.end()) out_.missing.push_back(c);
            out_.letters.push_back(info);
            return;
        }
        // Requiring pen_ > 0 keeps a word too wide for any line from leaving empty lines. With a
        // wrap width of 100, a 250 wide word met at pen 40 moves to a new line, then breaks
        // between letters through reach(). Spaces never wrap; they run past the edge.
        if (wrapWidth_ > 0 && pen_ > 0 && !isBreakingSpace(c)) {
            bool wordStart = i == 0 || isBreakingSpace(text_[i - 1]) || text_[i - 1] == U'\n';
            float kern = kerningBetween(prev_, c);
            float right = wordStart ? pen_ + kern + wordWidth(i) : reach(*g, pen_ + kern);
            if (right > wrapWidth_) newLine();
        }
        // Kerning is computed again because newLine() may have cleared prev_.
        pen_ += kerningBetween(prev_, c);
        info.valid = true;
        info.lineIndex = line_;
        info.positionX = pen_ + g->xOffset * s_.fontScale;
        info.positionY = -line_ * out_.lineHeight - g->yOffset * s_.fontScale;
        if (g->rect.size.width > 0 && g->rect.size.height > 0) info.atlasIndex = out_.quadsPerPage[g->page]++;
        // Spaces advance the pen but not the line width, so trailing ones don't shift centred or
        // right-aligned lines.
        if (!isBreakingSpace(c)) out_.linesWidth[line_] = std::max(out_.linesWidth[line_], reach(*g, pen_));
        pen_ += g->xAdvance * s_.fontScale + s_.additionalKerning;
        prev_ = c;
        out_.letters.push_back(info);
    }

    void align() {
        float textHeight = out_.linesWidth.size() * out_.lineHeight;
        float widest = 0;
        for (float w : out_.linesWidth) widest = std::max(widest, w);
        Size box(s_.dimensions.width > 0 ? s_.dimensions.width : widest,
                 s_.dimensions.height > 0 ? s_.dimensions.height : textHeight);
        out_.contentSize = box;
        for (float w : out_.linesWidth) {
            switch (s_.hAlign) {
                case TextHAlignment::Left: out_.linesOffsetX.push_back(0); break;
                case TextHAlignment::Center: out_.linesOffsetX.push_back((box.width - w) * 0.5f); break;
                case TextHAlignment::Right: out_.linesOffsetX.push_back(box.width - w); break;
            }
        }
        // The offset is the height of the text's top above the box's bottom. For a box 100 high
        // and text 40 high: Top 100, Center 70, Bottom 40.
        switch (s_.vAlign) {
            case TextVAlignment::Top: out_.letterOffsetY = box.height; break;
            case TextVAlignment::Center: out_.letterOffsetY = (box.height + textHeight) * 0.5f; break;
            case TextVAlignment::Bottom: out_.letterOffsetY = textHeight; break;
        }
    }

    const BitmapFont& font_;
    const std::u32string& text_;
    const TextLayout::Settings& s_;
    TextLayout& out_;
    float wrapWidth_ = 0;
    float pen_ = 0;
    int line_ = 0;
    char32_t prev_ = 0;
};

}  // namespace

TextLayout TextLayout::compute(const BitmapFont& font, const std::u32string& text, const Settings& settings) {
    TextLayout out;
    Layouter(font, text, settings, out).run();
    return out;
}

}  // namespace engine
