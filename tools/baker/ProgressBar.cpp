/*
 * Draws the three images of the loading panel, each on its own canvas, and writes them as separate
 * PNG files. Sizes are set in points and turned into pixels by the density, while gradients and
 * highlights follow the canvas size. The panel needs the bold sans face to be loaded; the frame
 * and the fill use no font.
 */
#include "ProgressBar.h"

#include "TrueTypeFont.h"

namespace baker {

namespace {

// The frame is drawn at half size with its centre on the bar's origin; its
// inner track starts 10 points in (5 on screen), where the fill is anchored.
constexpr float kFrameW = 150.f, kFrameH = 24.f, kTrackInset = 10.f, kTrackH = 15.f;
// The fill is shown through a texture rectangle up to 200 points wide, 15 high.
constexpr float kFillW = 200.f, kFillH = 15.f;
constexpr float kPanelW = 220.f, kPanelH = 120.f;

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

Image panel(const Density& d, const Fonts& fonts) {
    Canvas c(d.px(kPanelW), d.px(kPanelH));
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float border = d.pxf(3.f), radius = d.pxf(14.f);
    c.fill(roundedRect(0, 0, w, h, radius), rgb(0x0B6FA4));
    // Taking the border off the radius as well, 14 - 3 = 11 points, keeps the rim equally thick
    // around the corners.
    c.fill(roundedRect(border, border, w - 2 * border, h - 2 * border, radius - border),
           verticalGradient(rgb(0xFFFFFF), rgb(0xE3F4FB), 0, h));
    float cx = w / 2, cy = h * 0.36f, r = h * 0.22f;
    // The darker disc goes first and 1.5 points lower, so only its lower rim shows.
    c.fill(circle(cx, cy + d.pxf(1.5f), r), rgb(0xC98A00));
    c.fill(circle(cx, cy, r), rgb(0xFFC93C));
    const TrueTypeFont& bold = *fonts.sansBold;
    // Makes the question mark's cap height 1.1 times the disc's radius. At 1.0 per point the
    // radius is 26.4, so capitals are about 29 pixels tall.
    float scale = r * 1.1f / bold.capHeight(1.f);
    drawText(c, bold, "?", scale, cx, cy + bold.capHeight(scale) / 2, rgb(0xFFFFFF));
    return c.toImage();
}

}  // namespace

bool bakeProgressBar(Output& out, const Density& density, const Fonts& fonts) {
    const std::string folder = "my assets/images/";
    // The first failed write stops the chain, so the later images are neither drawn nor written.
    return out.writePng(folder + "progressBarBg" + density.suffix + ".png", panel(density, fonts)) &&
           out.writePng(folder + "progressBar1" + density.suffix + ".png", frame(density)) &&
           out.writePng(folder + "progressBar2" + density.suffix + ".png", fill(density));
}

}  // namespace baker
