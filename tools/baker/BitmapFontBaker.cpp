/*
 * Turns a TrueType face into a bitmap font for one density: a page image plus the text .fnt that
 * describes it. The character list drives the work: each code point is rendered to a coverage
 * bitmap, the bitmap sizes are packed onto one page, the coverage is copied into that page's
 * alpha, and the packed positions go into the .fnt lines. Code points, glyphs and placements are
 * kept in parallel lists, so one index means the same character throughout. Nothing is written
 * until all glyphs have been rendered and packed.
 */
#include "BitmapFontBaker.h"

#include <cmath>
#include <cstdio>
#include <cwctype>

#include "Atlas.h"

namespace baker {

namespace {

constexpr float kCourierLinePoints = 14.f;  // ascent to descent

}  // namespace

std::vector<char32_t> courierCharacters() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c <= 126; ++c) cps.push_back(c);
    // Starts at 0xA1, past the control codes and the no-break space at 0xA0. This range gives 94
    // entries, which with 95 from ASCII and the three extras makes 192.
    for (char32_t c = 0xA1; c <= 0xFF; ++c)
        if (c != 0xAD) cps.push_back(c);  // every Latin-1 letter and sign but the soft hyphen
    for (char32_t c : {U'\u0152', U'\u0153', U'\u20AC'}) cps.push_back(c);  // Œ œ €
    return cps;
}

// Dereferences `fonts.mono`, so the faces must have been loaded first. Signs are not optional
// here, so one missing glyph fails the whole font.
bool bakeCourier(Output& out, const Density& density, const Fonts& fonts) {
    return bakeBitmapFont(out, density, *fonts.mono, BitmapFontSpec{"courier", "DejaVu Sans Mono", kCourierLinePoints, false});
}

bool bakeBitmapFont(Output& out, const Density& density, const TrueTypeFont& font, const BitmapFontSpec& spec) {
    // 14 points become 60 pixels at 4.26 per point (59.64 rounded), 30 at 2.13 and 14 at 1.0.
    const int pixelHeight = density.px(spec.linePoints);
    const float scale = font.scaleForPixelHeight(static_cast<float>(pixelHeight));
    const LineMetrics m = font.metrics(scale);
    const int base = static_cast<int>(std::lround(m.ascent));
    // The descent is subtracted because it is negative below the baseline; rounding the sum once
    // avoids adding up three rounding errors.
    const int lineHeight = static_cast<int>(std::lround(m.ascent - m.descent + m.lineGap));

    std::vector<char32_t> cps;
    std::vector<Glyph> glyphs;
    std::vector<PackedRect> sizes;
    for (char32_t cp : courierCharacters()) {
        // Letters and digits are required; a sign the face lacks is left out.
        const bool required = cp < 0x80 || std::iswalnum(static_cast<wint_t>(cp)) || !spec.signsOptional;
        // Skipping before any push keeps the three lists the same length. When `signsOptional` is
        // false every character is required and this line skips none.
        if (!font.hasGlyph(cp) && !required) continue;
        cps.push_back(cp);
        if (!font.hasGlyph(cp)) {
            std::fprintf(stderr, "asset-baker: %s: %s has no glyph for U+%04X\n", spec.name.c_str(), font.path().c_str(),
                         static_cast<unsigned>(cp));
            return false;
        }
        glyphs.push_back(font.render(cp, scale));
        sizes.push_back(PackedRect{0, 0, glyphs.back().width, glyphs.back().height});
    }
    int w = 0, h = 0;
    std::vector<PackedRect> placed;
    if (!packRects(sizes, 1, w, h, placed)) {
        std::fprintf(stderr, "asset-baker: %s: glyphs do not fit one page\n", spec.name.c_str());
        return false;
    }

    Image page;
    page.width = w;
    page.height = h;
    page.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // Transparent pixels are white too, so smoothing at a glyph's edge mixes in white rather than
    // black. From here on only the fourth byte, the alpha, is changed.
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                page.rgba[(static_cast<size_t>(placed[i].y + y) * static_cast<size_t>(w) +
                           static_cast<size_t>(placed[i].x + x)) * 4 + 3] =
                    g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)];
    }

    const std::string name = spec.name + density.suffix;
    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                  "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n",
                  spec.face.c_str(), pixelHeight);
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, w, h);
    fnt += line;
    fnt += "page id=0 file=\"" + name + ".png\"\n";
    fnt += "chars count=" + std::to_string(cps.size()) + "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // A glyph without pixels, such as the space, still gets its line because its advance moves
        // the pen; its position is written as 0,0.
        bool empty = g.width == 0 || g.height == 0;
        // The glyph's yOffset counts from the baseline but the .fnt counts from the top of the
        // line, hence the added base: with base 47 and yOffset -40, 7 is written.
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      static_cast<unsigned>(cps[i]), empty ? 0 : placed[i].x, empty ? 0 : placed[i].y, g.width,
                      g.height, g.xOffset, base + g.yOffset, static_cast<int>(std::lround(g.advance)));
        fnt += line;
    }
    const std::string folder = "my assets/fonts/";
    return out.writePng(folder + name + ".png", page) && out.writeText(folder + name + ".fnt", fnt);
}

}  // namespace baker

namespace baker {

// Each entry pairs a spec with a function that picks its face from a loaded `Fonts`. The pointer
// it returns is still owned by that `Fonts`, which has to outlive its use.
const std::vector<GameFontArt>& gameFonts() {
    static const std::vector<GameFontArt> all = {
        // Titles, counters and the notifications: League Spartan Bold under the name the game looks up.
        {{"lithos-pro", "League Spartan Bold", 24.f, true}, [](const Fonts& f) -> const TrueTypeFont* { return f.display.get(); }},
        // Buttons, answers and running text: Cabin Bold.
        {{"cabin", "Cabin Bold", 18.f, true}, [](const Fonts& f) -> const TrueTypeFont* { return f.text.get(); }},
    };
    return all;
}

}  // namespace baker
