#pragma once
// The answer line's bitmap font: DejaVu Sans Mono as a text .fnt file with
// one page of white glyphs (alpha is the coverage, so labels tint it).
#include <vector>

#include "Density.h"
#include "Fonts.h"
#include "Output.h"

namespace baker {

// Code points in the font, ascending.
std::vector<char32_t> courierCharacters();

// Writes "my assets/fonts/courier<suffix>.fnt" and its page "courier<suffix>.png".
bool bakeCourier(Output& out, const Density& density, const Fonts& fonts);

}  // namespace baker
