#pragma once
// A TrueType font read whole from disk and rendered with stb_truetype.
#include <memory>
#include <string>
#include <vector>

#include "Raster.h"

struct stbtt_fontinfo;

namespace baker {

// One rendered glyph: an 8-bit coverage map and where it sits relative to
// the pen (x right, y down from the baseline).
struct Glyph {
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    float advance = 0;  // pixels
    std::vector<uint8_t> coverage;
};

// Vertical metrics in pixels at a given scale.
struct LineMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // descent is negative
};

class TrueTypeFont {
public:
    // Null after printing the reason when the file is missing or not a font.
    static std::unique_ptr<TrueTypeFont> load(const std::string& path);
    ~TrueTypeFont();

    bool hasGlyph(char32_t codepoint) const;
    // Scale that maps the font's ascent-to-descent height to `pixels`.
    float scaleForPixelHeight(float pixels) const;
    // Scale that maps one em to `pixels`.
    float scaleForEm(float pixels) const;
    LineMetrics metrics(float scale) const;
    Glyph render(char32_t codepoint, float scale) const;
    // Height of the capital letters (from the glyph of "H"), in pixels.
    float capHeight(float scale) const;

    const std::string& path() const { return path_; }

private:
    TrueTypeFont() = default;
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

// Draws `text` (UTF-8) with its baseline at `baselineY`, centred on `centreX`
// by the advance width.
void drawText(Canvas& canvas, const TrueTypeFont& font, const std::string& text, float scale, float centreX,
              float baselineY, Color color);
// Draws one glyph centred on (cx, cy) by its ink box.
void drawGlyphCentred(Canvas& canvas, const TrueTypeFont& font, char32_t codepoint, float scale, float cx, float cy,
                      Color color);

// The code points of a UTF-8 text; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t codepoint);

}  // namespace baker
