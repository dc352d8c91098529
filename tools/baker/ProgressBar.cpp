#include "ProgressBar.h"

#include "Raster.h"

namespace baker {

namespace {

// The frame is drawn at half size with its centre on the bar's origin; its
// inner track starts 10 points in (5 on screen), where the fill is anchored.
constexpr float kFrameW = 150.f, kFrameH = 24.f, kTrackInset = 10.f, kTrackH = 15.f;
// The fill is shown through a texture rectangle up to 200 points wide, 15 high.
constexpr float kFillW = 200.f, kFillH = 15.f;
// The logo, as the home screen shows it (game-art "logo.png").
constexpr float kLogoW = 260.f, kLogoH = 90.f;

Image frame(const Density& d) {
    Canvas c(d.px(kFrameW), d.px(kFrameH));
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(roundedRect(0, 0, w, h, h / 2), verticalGradient(rgb(0x1B4F72), rgb(0x0B2E44), 0, h));
    // Centres the track in the frame: in points, (24 - 15) / 2 leaves 4.5 above and below.
    float ty = (h - d.pxf(kTrackH)) / 2;
    c.fill(roundedRect(d.pxf(kTrackInset), ty, w - 2 * d.pxf(kTrackInset), d.pxf(kTrackH), d.pxf(kTrackH) / 2),
           verticalGradient(rgb(0x8FA9BD), rgb(0xD9E4EC), ty, ty + d.pxf(kTrackH)));
    return c.toImage();
}

// The ends stay square and the colour changes only from top to bottom, so the fill looks the same
// at any width it is cut to.
Image fill(const Density& d) {
    Canvas c(d.px(kFillW), d.px(kFillH));
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(rect(0, 0, w, h), verticalGradient(rgb(0x9BE15D), rgb(0x2E9E3E), 0, h));
    // A faint gloss from 15% to 35% of the height.
    c.fill(rect(0, h * 0.15f, w, h * 0.2f), rgb(0xFFFFFF, 0.35f));
    return c.toImage();
}

}  // namespace

bool bakeProgressBar(Output& out, const Density& density, const ArtFolder& art) {
    const std::string folder = "my assets/images/";
    Image logo;
    if (!svgImage(art, "ours/logo.svg", kLogoW, kLogoH, density, logo)) return false;
    return out.writePng(folder + "progressBarBg" + density.suffix + ".png", logo) &&
           out.writePng(folder + "progressBar1" + density.suffix + ".png", frame(density)) &&
           out.writePng(folder + "progressBar2" + density.suffix + ".png", fill(density));
}

}  // namespace baker
