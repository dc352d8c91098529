/*
 * Draws the on-screen keys for one density and packs them into an atlas. keyboardCharacters sets
 * the order and names of the frames; for each character letterKey paints a shared key body and
 * centres the glyph on it, and the backspace key comes last with a symbol made of shapes. The bold
 * sans face must be loaded, and a character it lacks fails the whole bake before anything is
 * written.
 */
#include "KeyboardAtlas.h"

#include <cmath>
#include <cstdio>

#include "Atlas.h"

namespace baker {

namespace {

constexpr float kKeyPoints = 26.f;    // keys are square: 9 columns and 3 rows fit under the answer line
constexpr float kRadiusPoints = 5.f;
constexpr float kLiftPoints = 2.f;    // depth of the key's lower edge
constexpr float kCapPoints = 12.f;    // height of a capital letter on a key

const Color kInk = rgb(0x1D3557);

// The key body and its darker lower edge; returns the body's box.
struct Box {
    // In canvas pixels, not points; the symbol on a key is placed relative to this box, which
    // leaves out the lower edge.
    float x, y, w, h;
};

// At 4.26 a key is 111 pixels wide, the inset 2.13 and the lift 8.52, so the body is 106.74 x
// 98.22. The darker shape has the same size but sits one lift lower and ends at 108.87, which
// leaves the inset free at the bottom too.
Box drawKeyBody(Canvas& c, const Density& d) {
    float inset = d.pxf(0.5f), size = static_cast<float>(c.width());
    float lift = d.pxf(kLiftPoints), radius = d.pxf(kRadiusPoints);
    Box body{inset, inset, size - 2 * inset, size - 2 * inset - lift};
    // Painted first, so that the body covers all of it but the strip at the bottom.
    c.fill(roundedRect(inset, inset + lift, body.w, body.h, radius), rgb(0x8193A8));
    c.fill(roundedRect(body.x, body.y, body.w, body.h, radius),
           verticalGradient(rgb(0xFFFFFF), rgb(0xDCE3EB), body.y, body.y + body.h));
    // Half a point would be half a pixel at the lowest density; the line is kept at least one
    // pixel wide there.
    c.fill(outline(roundedRect(body.x, body.y, body.w, body.h, radius), std::max(d.pxf(0.5f), 1.f)),
           rgb(0xB8C4D2));
    return body;
}

Image letterKey(const Density& d, const Fonts& fonts, char32_t cp) {
    int size = d.px(kKeyPoints);
    Canvas c(size, size);
    Box body = drawKeyBody(c, d);
    const TrueTypeFont& font = *fonts.sansBold;
    // Cap height grows in step with the scale, so dividing the wanted height by the height at
    // scale 1 gives the scale that makes capitals 12 points tall.
    float scale = d.pxf(kCapPoints) / font.capHeight(1.f);
    Glyph g = font.render(cp, scale);
    // The baseline lies half a cap height below the middle, which centres capitals. Lower-case
    // letters and signs share that baseline, so they line up from key to key.
    float cx = body.x + body.w / 2, baseline = body.y + body.h / 2 + font.capHeight(scale) / 2;
    c.blitCoverage(g.coverage.data(), g.width, g.height, g.width,
                   static_cast<int>(std::lround(cx - static_cast<float>(g.width) / 2)),
                   static_cast<int>(std::lround(baseline)) + g.yOffset, kInk);
    return c.toImage();
}

// A left-pointing tag with a cross in it.
Image backspaceKey(const Density& d) {
    int size = d.px(kKeyPoints);
    Canvas c(size, size);
    Box body = drawKeyBody(c, d);
    float cx = body.x + body.w / 2, cy = body.y + body.h / 2;
    // `tip` is the length of the pointed end: the rounded box starts that far in from the left and
    // the triangle fills the gap.
    float halfW = body.w * 0.34f, halfH = body.h * 0.26f, tip = halfH;
    Shape tag = roundedRect(cx - halfW + tip, cy - halfH, 2 * halfW - tip, 2 * halfH, d.pxf(2.f));
    // The triangle reaches one pixel into the box so that no seam shows where they join.
    tag = unite(tag, polygon({{cx - halfW, cy}, {cx - halfW + tip + 1, cy - halfH}, {cx - halfW + tip + 1, cy + halfH}}));
    c.fill(tag, rgb(0xC0392B));
    float arm = halfH * 0.55f, thick = std::max(d.pxf(1.6f), 1.f), mx = cx + tip * 0.35f;
    // Builds a bar through (mx, cy) along the direction (sx, sy), which must have length 1 for
    // `arm` and `thick` to come out as given.
    auto bar = [&](float sx, float sy) {
        float nx = -sy * thick / 2, ny = sx * thick / 2;  // half thickness across the bar
        return polygon({{mx - sx * arm + nx, cy - sy * arm + ny}, {mx + sx * arm + nx, cy + sy * arm + ny},
                        {mx + sx * arm - nx, cy + sy * arm - ny}, {mx - sx * arm - nx, cy - sy * arm - ny}});
    };
    // A diagonal of (0.707, 0.707) has length 1; the second bar flips y to complete the cross.
    float k = std::sqrt(0.5f);
    c.fill(unite(bar(k, k), bar(k, -k)), rgb(0xFFFFFF));
    return c.toImage();
}

}  // namespace

std::vector<std::string> keyboardCharacters() {
    std::vector<std::string> chars;
    for (char c = 'A'; c <= 'Z'; ++c) chars.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) chars.emplace_back(1, c);
    // Two bytes in UTF-8, which is why the list holds strings and not single chars.
    chars.emplace_back("\xC3\x87");  // Ç, the key for the answer's "*"
    for (const char* p : {"&", "!", "?", ",", ":", "+", "$", "#", "@", "%"}) chars.emplace_back(p);
    for (char c = 'a'; c <= 'z'; ++c) chars.emplace_back(1, c);
    return chars;
}

bool bakeKeyboard(Output& out, const Density& density, const Fonts& fonts) {
    Atlas atlas;
    for (const std::string& ch : keyboardCharacters()) {
        // Each entry is exactly one code point, so the first decoded one is the whole character.
        char32_t cp = decodeUtf8(ch).front();
        if (!fonts.sansBold->hasGlyph(cp)) {
            std::fprintf(stderr, "asset-baker: keyboard: %s has no glyph for %s\n", fonts.sansBold->path().c_str(),
                         ch.c_str());
            return false;
        }
        atlas.add(ch + ".png", letterKey(density, fonts, cp));
    }
    atlas.add("backspace.png", backspaceKey(density));
    const std::string base = "keyboard" + density.suffix;
    if (!atlas.build(base)) return false;
    const std::string folder = "app assets/images/playScreen/";
    return out.writePng(folder + base + ".png", atlas.texture()) &&
           out.writeText(folder + base + ".plist", atlas.plist(base + ".png"));
}

}  // namespace baker
