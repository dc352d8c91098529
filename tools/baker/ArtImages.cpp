/*
 * Draws SVG files into pixel images at a given density and combines them. Sizes come in as points
 * and are converted to pixels before rendering. iconButton renders a face and a smaller white
 * glyph through svgImage, then lays the glyph on the face with drawOver. All pixel work here is on
 * four bytes per pixel, with alpha last and colours not multiplied by it.
 */
#include "ArtImages.h"

#include <algorithm>
#include <cmath>

#include "SvgRender.h"

namespace baker {

bool svgImage(const ArtFolder& art, const std::string& relative, float widthPoints, float heightPoints,
              const Density& density, Image& out, const std::string& color) {
    // A size that converts to 0 pixels is raised to 1, so the renderer gets at least one pixel
    // each way.
    const int w = std::max(1, density.px(widthPoints)), h = std::max(1, density.px(heightPoints));
    if (!renderSvg(art.path(relative), w, h, color, out)) return false;
    bleedIntoTransparent(out, 2);
    return true;
}

void drawOver(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int ty = y + sy;
        // Rows and columns outside `dst` are skipped, so x and y may be negative or reach past its
        // edges.
        if (ty < 0 || ty >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= dst.width) continue;
            const uint8_t* s = &src.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) +
                                          static_cast<size_t>(sx)) * 4];
            uint8_t* d = &dst.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(dst.width) +
                                    static_cast<size_t>(tx)) * 4];
            const float sa = s[3] / 255.f, da = d[3] / 255.f;
            const float oa = sa + da * (1 - sa);
            // Both pixels are fully transparent: `dst` stays as it is and the division by oa below
            // is avoided.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                // Dividing by the resulting alpha keeps the colour straight. White at alpha 128
                // over opaque black gives oa = 1 and a value of 128.
                const float v = (s[c] * sa + d[c] * da * (1 - sa)) / oa;
                d[c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            d[3] = static_cast<uint8_t>(std::clamp(std::lround(oa * 255.f), 0L, 255L));
        }
    }
}

Image greyed(const Image& src, float alpha) {
    Image out = src;
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        const float grey = 0.3f * out.rgba[i] + 0.59f * out.rgba[i + 1] + 0.11f * out.rgba[i + 2];
        // Halves the contrast and lifts it: black becomes 110 and white about 238.
        const auto light = static_cast<uint8_t>(std::clamp(std::lround(grey * 0.5f + 110.f), 0L, 255L));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = light;
        // `alpha` has to lie in 0..1, so that the product fits a byte.
        out.rgba[i + 3] = static_cast<uint8_t>(std::lround(out.rgba[i + 3] * alpha));
    }
    return out;
}

bool iconButton(const ArtFolder& art, const std::string& icon, float sizePoints, bool pressed, const Density& density,
                Image& out) {
    const std::string face = pressed ? "ours/button-round-pressed.svg" : "ours/button-round.svg";
    Image glyph;
    const float iconPoints = sizePoints * 0.5f;
    // The face is drawn straight into `out`, so `out` already holds it if the icon then fails.
    if (!svgImage(art, face, sizePoints, sizePoints, density, out) ||
        !svgImage(art, "third-party/lucide-static/" + icon + ".svg", iconPoints, iconPoints, density, glyph,
                  "#ffffff"))
        return false;
    // The face's centre sits 0.5 point above the middle (its rim is below); pressed, 1 point lower.
    const float centreY = sizePoints * (17.5f / 36.f) + (pressed ? sizePoints / 36.f * 1.5f : 0.f);
    // Turns the centre into the glyph's top-left corner. An unpressed button of 72 points has its
    // centre at 35 points.
    drawOver(out, glyph, (out.width - glyph.width) / 2, density.px(centreY) - glyph.height / 2);
    return true;
}

}  // namespace baker
