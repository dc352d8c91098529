#pragma once
// Renders SVG files to pixels with rsvg-convert (Debian package librsvg2-bin),
// run as a child process with its arguments passed straight through (no shell).
#include <string>

#include "Raster.h"

namespace baker {

// Renders `svgPath` to exactly `width` x `height` pixels. When `color` is not
// empty ("#ffffff") it becomes the CSS colour of the drawing, so line icons
// drawn in "currentColor" take it. False, after printing why, when the tool
// is missing, fails or writes nothing readable.
bool renderSvg(const std::string& svgPath, int width, int height, const std::string& color, Image& out);

}  // namespace baker
