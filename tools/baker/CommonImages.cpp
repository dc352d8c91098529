/*
 * Builds the shared atlas for one density from two images made in code and the art drawn from SVG
 * files. The plain square and the overlay go in first, then addCommonArt adds the rest, and the
 * packed texture and its plist are written side by side. The first failing step ends the bake with
 * false.
 */
#include "CommonImages.h"

#include "Atlas.h"
#include "GameArt.h"

namespace baker {

namespace {

constexpr float kSquarePoints = 8.f;
// Shown at scale 1.3 around the design centre, so it covers 480 x 374 points.
constexpr float kOverlayWidthPoints = 376.f, kOverlayHeightPoints = 288.f;

Image square(const Density& d) {
    int s = d.px(kSquarePoints);
    Image img;
    img.width = img.height = s;
    // 255 in all four bytes is opaque white, so no canvas is needed.
    img.rgba.assign(static_cast<size_t>(s) * static_cast<size_t>(s) * 4, 255);
    return img;
}

Image overlay(const Density& d) {
    Canvas c(d.px(kOverlayWidthPoints), d.px(kOverlayHeightPoints));
    float h = static_cast<float>(c.height());
    c.fill(rect(0, 0, static_cast<float>(c.width()), h),
           verticalGradient(rgb(0x0B1B2E, 0.55f), rgb(0x0B1B2E, 0.72f), 0, h));
    return c.toImage();
}

}  // namespace

std::vector<std::string> flagCodes() {
    std::vector<std::string> codes;
    for (const FlagArt& f : flagArt()) codes.push_back(f.code);
    return codes;
}

bool bakeCommonImages(Output& out, const Density& density, const ArtFolder& art) {
    Atlas atlas;
    atlas.add("square.png", square(density));
    atlas.add("bg-overlay.png", overlay(density));
    if (!addCommonArt(atlas, art, density)) return false;
    const std::string base = "common-images" + density.suffix;
    // The texture and the plist both come from the packed result, so build has to succeed before
    // either is asked for.
    if (!atlas.build(base)) return false;
    const std::string folder = "app assets/images/";
    return out.writePng(folder + base + ".png", atlas.texture()) &&
           out.writeText(folder + base + ".plist", atlas.plist(base + ".png"));
}

}  // namespace baker
