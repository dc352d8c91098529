#pragma once
// Bitmap fonts baked from TrueType and OpenType faces: a text .fnt file with
// one page of white glyphs (alpha is the coverage, so labels tint it).
#include <string>
#include <vector>

#include "Density.h"
#include "Fonts.h"
#include "Output.h"

namespace baker {

// Code points in every baked font, ascending: ASCII, Latin-1 without the soft hyphen, Œ œ €.
std::vector<char32_t> courierCharacters();

struct BitmapFontSpec {
    std::string name;   // file base under "my assets/fonts/"
    std::string face;   // written as the font's face name
    float linePoints;   // ascent to descent, in points
    bool signsOptional; // non-ASCII signs the face lacks are left out (letters never are)
};

// The game's text faces: what each baked font is drawn from.
struct GameFontArt {
    BitmapFontSpec spec;
    const TrueTypeFont* (*face)(const Fonts&);
};
const std::vector<GameFontArt>& gameFonts();

// Writes "my assets/fonts/<name><suffix>.fnt" and its page "<name><suffix>.png".
bool bakeBitmapFont(Output& out, const Density& density, const TrueTypeFont& font, const BitmapFontSpec& spec);

// The answer line's font: DejaVu Sans Mono, "courier<suffix>.fnt".
bool bakeCourier(Output& out, const Density& density, const Fonts& fonts);

}  // namespace baker
