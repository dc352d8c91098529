#pragma once
// The play screen's keyboard atlas: one key frame per character an answer
// can hold (named after the character plus ".png", "Ç.png" for the star)
// and "backspace.png".
#include <string>
#include <vector>

#include "Density.h"
#include "Fonts.h"
#include "Output.h"

namespace baker {

// Key characters in frame order, as UTF-8 texts.
std::vector<std::string> keyboardCharacters();

// Writes "app assets/images/playScreen/keyboard<suffix>.png" and ".plist".
bool bakeKeyboard(Output& out, const Density& density, const Fonts& fonts);

}  // namespace baker
