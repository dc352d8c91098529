#include "Fonts.h"

namespace baker {

bool Fonts::load(const std::string& folder) {
    sans = TrueTypeFont::load(folder + "/DejaVuSans.ttf");
    sansBold = TrueTypeFont::load(folder + "/DejaVuSans-Bold.ttf");
    mono = TrueTypeFont::load(folder + "/DejaVuSansMono.ttf");
    return sans && sansBold && mono;
}

}  // namespace baker
