#include "CommonImages.h"

#include <functional>

#include "Atlas.h"

namespace baker {

namespace {

constexpr float kSquarePoints = 8.f;
// Shown at scale 1.3 around the design centre, so it covers 480 x 374 points.
constexpr float kOverlayWidthPoints = 376.f, kOverlayHeightPoints = 288.f;
constexpr float kFlagWidthPoints = 36.f, kFlagHeightPoints = 24.f;

Image square(const Density& d) {
    int s = d.px(kSquarePoints);
    Image img;
    img.width = img.height = s;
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

// Paints a flag of w x h pixels; the fill it is given clips to the flag's rounded outline.
using FlagPainter = std::function<void(Canvas&, const std::function<void(Shape, Color)>&, float w, float h)>;

Image flag(const Density& d, const FlagPainter& paint) {
    Canvas c(d.px(kFlagWidthPoints), d.px(kFlagHeightPoints));
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Shape mask = roundedRect(0, 0, w, h, d.pxf(2.f));
    auto fill = [&](Shape s, Color col) { c.fill(intersect(mask, std::move(s)), col); };
    paint(c, fill, w, h);
    c.fill(outline(mask, std::max(d.pxf(0.5f), 1.f)), rgb(0x000000, 0.25f));
    return c.toImage();
}

void verticalBands(const std::function<void(Shape, Color)>& fill, float w, float h,
                   const std::vector<std::pair<float, Color>>& bands) {
    float total = 0, x = 0;
    for (const auto& b : bands) total += b.first;
    for (const auto& b : bands) {
        float bw = w * b.first / total;
        fill(rect(x, 0, bw + 0.5f, h), b.second);
        x += bw;
    }
}

void horizontalBands(const std::function<void(Shape, Color)>& fill, float w, float h,
                     const std::vector<std::pair<float, Color>>& bands) {
    float total = 0, y = 0;
    for (const auto& b : bands) total += b.first;
    for (const auto& b : bands) {
        float bh = h * b.first / total;
        fill(rect(0, y, w, bh + 0.5f), b.second);
        y += bh;
    }
}

FlagPainter painterFor(const std::string& code) {
    const Color white = rgb(0xFFFFFF);
    if (code == "enUS")
        return [=](Canvas&, const auto& fill, float w, float h) {
            for (int i = 0; i < 13; ++i)
                fill(rect(0, h * static_cast<float>(i) / 13, w, h / 13 + 0.5f), i % 2 ? white : rgb(0xB22234));
            float cw = w * 0.42f, ch = h * 7 / 13;
            fill(rect(0, 0, cw, ch), rgb(0x3C3B6E));
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 5; ++col)
                    fill(circle(cw * (static_cast<float>(col) + 0.5f) / 5, ch * (static_cast<float>(row) + 0.5f) / 4,
                                h * 0.028f + 0.3f),
                         white);
        };
    if (code == "esAR")
        return [=](Canvas&, const auto& fill, float w, float h) {
            horizontalBands(fill, w, h, {{1, rgb(0x74ACDF)}, {1, white}, {1, rgb(0x74ACDF)}});
            fill(circle(w / 2, h / 2, h * 0.11f), rgb(0xF6B40E));
        };
    if (code == "esES")
        return [=](Canvas&, const auto& fill, float w, float h) {
            horizontalBands(fill, w, h, {{1, rgb(0xAA151B)}, {2, rgb(0xF1BF00)}, {1, rgb(0xAA151B)}});
        };
    if (code == "frFR")
        return [=](Canvas&, const auto& fill, float w, float h) {
            verticalBands(fill, w, h, {{1, rgb(0x0055A4)}, {1, white}, {1, rgb(0xEF4135)}});
        };
    if (code == "frCA")
        return [=](Canvas&, const auto& fill, float w, float h) {
            verticalBands(fill, w, h, {{1, rgb(0xD80621)}, {2, white}, {1, rgb(0xD80621)}});
            fill(star(w / 2, h * 0.47f, h * 0.3f, h * 0.14f, 7, 0), rgb(0xD80621));
            fill(rect(w / 2 - h * 0.02f, h * 0.6f, h * 0.04f + 0.5f, h * 0.2f), rgb(0xD80621));
        };
    if (code == "itIT")
        return [=](Canvas&, const auto& fill, float w, float h) {
            verticalBands(fill, w, h, {{1, rgb(0x009246)}, {1, white}, {1, rgb(0xCE2B37)}});
        };
    if (code == "ptPT")
        return [=](Canvas&, const auto& fill, float w, float h) {
            verticalBands(fill, w, h, {{2, rgb(0x006600)}, {3, rgb(0xFF0000)}});
            fill(circle(w * 0.4f, h / 2, h * 0.22f), rgb(0xFFE000));
            fill(circle(w * 0.4f, h / 2, h * 0.13f), white);
        };
    // ptBR
    return [=](Canvas&, const auto& fill, float w, float h) {
        fill(rect(0, 0, w, h), rgb(0x009C3B));
        fill(polygon({{w * 0.08f, h / 2}, {w / 2, h * 0.1f}, {w * 0.92f, h / 2}, {w / 2, h * 0.9f}}), rgb(0xFFDF00));
        fill(circle(w / 2, h / 2, h * 0.24f), rgb(0x002776));
        fill(intersect(circle(w / 2, h / 2, h * 0.24f), outline(circle(w * 0.42f, h * 0.9f, h * 0.52f), h * 0.06f)),
             white);
    };
}

}  // namespace

std::vector<std::string> flagCodes() { return {"enUS", "esAR", "esES", "frFR", "frCA", "itIT", "ptPT", "ptBR"}; }

bool bakeCommonImages(Output& out, const Density& density) {
    Atlas atlas;
    atlas.add("square.png", square(density));
    atlas.add("bg-overlay.png", overlay(density));
    for (const std::string& code : flagCodes()) atlas.add("flag-" + code + ".png", flag(density, painterFor(code)));
    const std::string base = "common-images" + density.suffix;
    if (!atlas.build(base)) return false;
    const std::string folder = "app assets/images/";
    return out.writePng(folder + base + ".png", atlas.texture()) &&
           out.writeText(folder + base + ".plist", atlas.plist(base + ".png"));
}

}  // namespace baker
