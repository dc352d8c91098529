#pragma once
// The game's art drawn from tools/art: the frames added to the shared-images
// atlas, the game-art atlas, the hearts atlas, the notifications atlas and the backgrounds.
#include <string>
#include <vector>

#include "ArtImages.h"
#include "Atlas.h"
#include "Output.h"

namespace baker {

// Round icon buttons: frame "btn-<name>.png" and "btn-<name>-pressed.png", a
// white line icon of the lucide set on an orange face.
struct IconButtonArt {
    std::string name;  // frame name part
    std::string icon;  // lucide icon
    float points;      // diameter
};
const std::vector<IconButtonArt>& iconButtons();

// Flags of the language chooser, "flag-<code>.png", from flag-icons.
struct FlagArt {
    std::string code;  // "enUS"
    std::string file;  // "us"
};
const std::vector<FlagArt>& flagArt();

// Adds the icon buttons, the small pictures and the flags to the shared-images atlas.
bool addCommonArt(Atlas& atlas, const ArtFolder& art, const Density& density);

// "app assets/images/game-art<suffix>", registered as "game-art" by the resource list: panels,
// answer and wide buttons, the logo and the large pictures of the celebrations.
bool bakeGameArtAtlas(Output& out, const ArtFolder& art, const Density& density);

// "app assets/images/hearts<suffix>": the home panel "bg-home.png" and the hearts.
bool bakeHeartsAtlas(Output& out, const ArtFolder& art, const Density& density);
// "my assets/images/images-notifications<suffix>": "locker_01.png" ... "locker_03.png" and "coin.png".
bool bakeNotificationsAtlas(Output& out, const ArtFolder& art, const Density& density);
// "app assets/images/backgrounds/bg-main<suffix>.png" and "bg-levels<suffix>.png": 512 x 384 points
// drawn at half the density's pixels, shown at scale 2.
bool bakeBackgrounds(Output& out, const ArtFolder& art, const Density& density);

}  // namespace baker
