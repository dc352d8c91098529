#pragma once
// Pictures drawn from the SVG sources in tools/art: our own ("ours/...") and
// the third-party sets copied there by tools/art/import-third-party.sh.
#include <string>

#include "Density.h"
#include "Raster.h"

namespace baker {

struct ArtFolder {
    std::string root;  // tools/art
    std::string path(const std::string& relative) const { return root + "/" + relative; }
};

// One SVG drawn at `widthPoints` x `heightPoints` for the density; `color`
// as for renderSvg. False after printing why.
bool svgImage(const ArtFolder& art, const std::string& relative, float widthPoints, float heightPoints,
              const Density& density, Image& out, const std::string& color = "");

// `src` composited over `dst` with its top-left corner at (x, y), straight alpha both.
void drawOver(Image& dst, const Image& src, int x, int y);

// The same picture in grey, lighter and at `alpha` of its opacity (an empty heart, a locked item).
Image greyed(const Image& src, float alpha);

// A round icon button: the button face ("ours/button-round.svg" or its
// "-pressed" form) with a white line icon centred on it, pressed 1 point lower.
bool iconButton(const ArtFolder& art, const std::string& icon, float sizePoints, bool pressed, const Density& density,
                Image& out);

}  // namespace baker
