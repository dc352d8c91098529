/*
 * Loads five faces from two folder trees; all five loads are attempted before the check, so after
 * a false result some pointers may be set and others null.
 */
#include "Fonts.h"

namespace baker {

bool Fonts::load(const std::string& dejavuFolder, const std::string& fontRoot) {
    sans = TrueTypeFont::load(dejavuFolder + "/DejaVuSans.ttf");
    sansBold = TrueTypeFont::load(dejavuFolder + "/DejaVuSans-Bold.ttf");
    mono = TrueTypeFont::load(dejavuFolder + "/DejaVuSansMono.ttf");
    display = TrueTypeFont::load(fontRoot + "/opentype/league-spartan/LeagueSpartan-Bold.otf");
    text = TrueTypeFont::load(fontRoot + "/opentype/cabin/Cabin-Bold.otf");
    return sans && sansBold && mono && display && text;
}

}  // namespace baker
