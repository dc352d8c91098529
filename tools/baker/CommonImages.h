#pragma once
// The shared "common-images" atlas: "square.png" (plain white, tinted by its
// users), "bg-overlay.png" (a dark see-through sheet behind popups), the
// flags "flag-<code>.png" of every language the chooser knows, and the game
// art of GameArt.h (buttons, panels, logo, pictures).
#include <string>
#include <vector>

#include "ArtImages.h"
#include "Density.h"
#include "Output.h"

namespace baker {

// The 4-letter codes that get a flag, in frame order.
std::vector<std::string> flagCodes();

// Writes "app assets/images/common-images<suffix>.png" and ".plist".
bool bakeCommonImages(Output& out, const Density& density, const ArtFolder& art);

}  // namespace baker
