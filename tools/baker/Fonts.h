#pragma once
// The faces the baker draws with: DejaVu (fonts-dejavu-core) for the keys,
// the loading panel and the answer line; League Spartan (fonts-league-spartan)
// and Cabin (fonts-cabin), both under the SIL Open Font License, for the
// game's bitmap fonts.
#include <memory>
#include <string>

#include "TrueTypeFont.h"

namespace baker {

struct Fonts {
    std::unique_ptr<TrueTypeFont> sans, sansBold, mono;
    std::unique_ptr<TrueTypeFont> display, text;

    // Loads the DejaVu faces from `dejavuFolder` and the others from their
    // Debian folders under `fontRoot`; false (after printing which) when one is missing.
    bool load(const std::string& dejavuFolder, const std::string& fontRoot = "/usr/share/fonts");
};

}  // namespace baker
