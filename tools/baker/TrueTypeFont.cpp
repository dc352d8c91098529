/*
 * Reads a font file into memory, checks it and turns code points into coverage maps, which the
 * text helpers composite onto a Canvas. The constructor is private, so fonts come from load, which
 * returns one only after stb_truetype has accepted it. The font info points into data_, so those
 * bytes must not move or change while the object lives. Font units become pixels through a scale
 * from scaleForPixelHeight or scaleForEm; use the same scale for measuring and rendering.
 */
#include "TrueTypeFont.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace baker {

namespace {

uint32_t readU32(const std::vector<unsigned char>& d, size_t at) {
    // Font files are big-endian: 00 01 00 00 reads as 65536. The caller must make sure that four
    // bytes exist at this position.
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | uint32_t{d[at + 3]};
}

// stb_truetype trusts the table directory; check that every table it names
// lies inside the file, so a truncated font is refused instead of read past
// its end. Returns "" when the directory is sound, otherwise what is wrong.
std::string checkTableDirectory(const std::vector<unsigned char>& d, size_t start) {
    // A 12-byte header is followed by 16-byte records, so ten tables need 172 bytes from start.
    if (start + 12 > d.size()) return "no table directory";
    size_t tables = (size_t{d[start + 4]} << 8) | d[start + 5];
    if (tables == 0) return "no tables";
    if (start + 12 + tables * 16 > d.size()) return "table directory runs past the end of the file";
    for (size_t i = 0; i < tables; ++i) {
        size_t record = start + 12 + i * 16;
        // The 64-bit type keeps the sum from wrapping: 0xFFFFFFFF + 2 would be 1 in 32 bits and
        // pass the check. Offsets count from the beginning of the file, not from start.
        uint64_t offset = readU32(d, record + 8), length = readU32(d, record + 12);
        if (offset + length > d.size()) return "a table runs past the end of the file (truncated?)";
    }
    return "";
}

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "asset-baker: cannot open font %s\n", path.c_str());
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->path_ = path;
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<stbtt_fontinfo>();
    // The size is tested first because the lookup reads header bytes. Index 0 picks the first font
    // of a collection.
    int offset = font->data_.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0) {
        std::fprintf(stderr, "asset-baker: %s is not a TrueType font\n", path.c_str());
        return nullptr;
    }
    // Has to come before stbtt_InitFont, which follows the directory's offsets without knowing the
    // file size.
    std::string problem = checkTableDirectory(font->data_, static_cast<size_t>(offset));
    if (!problem.empty()) {
        std::fprintf(stderr, "asset-baker: %s is not a usable TrueType font: %s\n", path.c_str(), problem.c_str());
        return nullptr;
    }
    if (!stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
        std::fprintf(stderr, "asset-baker: %s is not a TrueType font\n", path.c_str());
        return nullptr;
    }
    return font;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
TrueTypeFont::~TrueTypeFont() = default;

bool TrueTypeFont::hasGlyph(char32_t codepoint) const {
    // Index 0 is the font's "missing glyph" entry.
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

float TrueTypeFont::scaleForPixelHeight(float pixels) const { return stbtt_ScaleForPixelHeight(info_.get(), pixels); }

float TrueTypeFont::scaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), pixels); }

LineMetrics TrueTypeFont::metrics(float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    return LineMetrics{static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
                       static_cast<float>(gap) * scale};
}

Glyph TrueTypeFont::render(char32_t codepoint, float scale) const {
    Glyph g;
    int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info_.get(), cp, scale, scale, &x0, &y0, &x1, &y1);
    // The box is relative to the pen on the baseline with y down, so yOffset is negative for ink
    // above the baseline. x0 already includes the left bearing.
    g.xOffset = x0;
    g.yOffset = y0;
    g.width = std::max(x1 - x0, 0);
    g.height = std::max(y1 - y0, 0);
    g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
    // A space has an empty box: it keeps its advance but gets no coverage.
    if (g.width > 0 && g.height > 0)
        stbtt_MakeCodepointBitmap(info_.get(), g.coverage.data(), g.width, g.height, g.width, scale, scale, cp);
    return g;
}

float TrueTypeFont::capHeight(float scale) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Without an "H" outline the height is estimated as 70% of the ascent, so an ascent of 20
    // pixels gives 14.
    if (!stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1)) return metrics(scale).ascent * 0.7f;
    return static_cast<float>(y1) * scale;
}

void drawText(Canvas& canvas, const TrueTypeFont& font, const std::string& text, float scale, float centreX,
              float baselineY, Color color) {
    auto codepoints = decodeUtf8(text);
    std::vector<Glyph> glyphs;
    float width = 0;
    for (char32_t cp : codepoints) {
        // All glyphs are rendered before any is drawn, because the starting pen position depends
        // on the total advance.
        glyphs.push_back(font.render(cp, scale));
        width += glyphs.back().advance;
    }
    float pen = centreX - width / 2;
    for (const Glyph& g : glyphs) {
        // Only the drawing position is rounded and pen keeps its fraction, so errors do not add
        // up: from 0 with advances of 10.4, glyphs land at 0, 10 and 21.
        canvas.blitCoverage(g.coverage.data(), g.width, g.height, g.width,
                            static_cast<int>(std::lround(pen)) + g.xOffset,
                            static_cast<int>(std::lround(baselineY)) + g.yOffset, color);
        pen += g.advance;
    }
}

void drawGlyphCentred(Canvas& canvas, const TrueTypeFont& font, char32_t codepoint, float scale, float cx, float cy,
                      Color color) {
    Glyph g = font.render(codepoint, scale);
    // Centres the bitmap itself, so the glyph's offsets and advance play no part.
    int x = static_cast<int>(std::lround(cx - static_cast<float>(g.width) / 2));
    int y = static_cast<int>(std::lround(cy - static_cast<float>(g.height) / 2));
    canvas.blitCoverage(g.coverage.data(), g.width, g.height, g.width, x, y, color);
}

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0, n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        // The lead byte's top bits give the number of bytes that follow: 0xC3 gives 1, while a
        // stray continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x0F for a three-byte form. E2 82 AC builds
        // up as 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = byte(i + static_cast<size_t>(k));
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips only the lead byte, so a good character after it survives: C3 41 gives U+FFFD and
        // then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string s;
    // The lead byte's prefix states the length and each further byte carries six bits: U+00E9
    // becomes C3 A9.
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace baker
