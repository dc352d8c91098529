#pragma once
// The shared "common-images" atlas: "square.png" (plain white, tinted by its
// users as a shadow or a backdrop), "bg-overlay.png" (a dark see-through
// sheet behind popups) and "flag-<code>.png" for every language the chooser
// knows.
#include <string>
#include <vector>

#include "Density.h"
#include "Output.h"

namespace baker {

// The 4-letter codes that get a flag, in frame order.
std::vector<std::string> flagCodes();

// Writes "app assets/images/common-images<suffix>.png" and ".plist".
bool bakeCommonImages(Output& out, const Density& density);

}  // namespace baker
