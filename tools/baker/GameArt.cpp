/*
 * Draws SVG sources at one density and collects them as atlas frames or, for the backgrounds,
 * writes them directly as PNG files. Tables pair frame names with sources and sizes in points, and
 * the frames are added in table order. addCommonArt only fills an atlas that its caller packs and
 * writes, while the three atlas bakers fill a local one and finish through writeAtlas. The first
 * failure ends a call with false; since those bakers draw everything before packing, a failed
 * drawing leaves none of their files written.
 */
#include "GameArt.h"

namespace baker {

namespace {

// A picture of one SVG under its frame name.
struct PictureArt {
    // Becomes the frame's key in the property list, so it must be unique within the atlas it is
    // added to.
    std::string frame;
    std::string svg;  // relative to tools/art
    // Points, not pixels: 36 points become 153 pixels at 4.26 per point, 77 at 2.13 and 36 at 1.0.
    float widthPoints, heightPoints;
};

const std::vector<PictureArt>& commonPictures() {
    // These share an atlas with the icon buttons, whose frames are also named "btn-...": a button
    // called "round" in iconButtons() would clash with the first two entries.
    static const std::vector<PictureArt> all = {
        {"btn-round.png", "ours/button-round.svg", 36, 36},
        {"btn-round-pressed.png", "ours/button-round-pressed.svg", 36, 36},
        {"heart.png", "third-party/twemoji/2764.svg", 24, 24},
        {"coin.png", "third-party/twemoji/1fa99.svg", 24, 24},
        {"star.png", "third-party/twemoji/2b50.svg", 24, 24},
        {"lock.png", "third-party/twemoji/1f512.svg", 28, 28},
        {"unlock.png", "third-party/twemoji/1f513.svg", 28, 28},
        {"medal-1.png", "third-party/twemoji/1f947.svg", 24, 24},
        {"medal-2.png", "third-party/twemoji/1f948.svg", 24, 24},
        {"medal-3.png", "third-party/twemoji/1f949.svg", 24, 24},
        {"hourglass.png", "third-party/twemoji/23f3.svg", 32, 32},
    };
    return all;
}

// The large pieces, in an atlas of their own so that neither texture passes 2048 pixels a side.
const std::vector<PictureArt>& gameArtPictures() {
    // Sizes here weigh heavily on the texture: at 4.26 pixels per point the 300 x 200 panel alone
    // takes 1278 x 852 pixels.
    static const std::vector<PictureArt> all = {
        {"panel.png", "ours/panel.svg", 300, 200},
        {"panel-bar.png", "ours/panel-bar.svg", 300, 44},
        {"panel-item.png", "ours/panel-item.svg", 120, 80},
        {"logo.png", "ours/logo.svg", 260, 90},
        {"btn-wide.png", "ours/button-wide.svg", 140, 36},
        {"btn-wide-pressed.png", "ours/button-wide-pressed.svg", 140, 36},
        {"answer.png", "ours/answer.svg", 200, 34},
        {"answer-pressed.png", "ours/answer-pressed.svg", 200, 34},
        {"answer-right.png", "ours/answer-right.svg", 200, 34},
        {"answer-wrong.png", "ours/answer-wrong.svg", 200, 34},
        // The same faces for the play screen's text options, narrower.
        {"option.png", "ours/answer.svg", 150, 28},
        {"option-pressed.png", "ours/answer-pressed.svg", 150, 28},
        {"option-right.png", "ours/answer-right.svg", 150, 28},
        {"option-wrong.png", "ours/answer-wrong.svg", 150, 28},
        {"heart-broken.png", "third-party/twemoji/1f494.svg", 48, 48},
        {"star-glow.png", "third-party/twemoji/1f31f.svg", 40, 40},
        {"trophy.png", "third-party/twemoji/1f3c6.svg", 64, 64},
        {"party.png", "third-party/twemoji/1f389.svg", 48, 48},
        {"confetti.png", "third-party/twemoji/1f38a.svg", 48, 48},
    };
    return all;
}

// White line icons shown without a button face.
const std::vector<PictureArt>& commonLineIcons() {
    // Kept apart from commonPictures() because addPictures applies one colour to a whole list, and
    // these are drawn in white while the pictures there get no colour.
    static const std::vector<PictureArt> all = {
        {"icon-clock.png", "third-party/lucide-static/clock.svg", 16, 16},
        {"icon-headphones.png", "third-party/lucide-static/headphones.svg", 40, 40},
        {"icon-check.png", "third-party/lucide-static/check.svg", 24, 24},
        {"icon-close.png", "third-party/lucide-static/x.svg", 24, 24},
    };
    return all;
}

// `color` goes to svgImage unchanged for each entry. After a failure the frames added so far stay
// in the atlas, so the caller should give up on it rather than pack it.
bool addPictures(Atlas& atlas, const ArtFolder& art, const Density& density, const std::vector<PictureArt>& list,
                 const std::string& color) {
    for (const PictureArt& p : list) {
        Image img;
        if (!svgImage(art, p.svg, p.widthPoints, p.heightPoints, density, img, color)) return false;
        atlas.add(p.frame, std::move(img));
    }
    return true;
}

// The order of the chain matters: build must fill the texture and the frame rectangles before
// either is written. The property list names the texture without its folder, as both files go into
// the same one. If writing the property list fails, the PNG is already there.
bool writeAtlas(Output& out, Atlas& atlas, const std::string& folder, const std::string& base) {
    return atlas.build(base) && out.writePng(folder + base + ".png", atlas.texture()) &&
           out.writeText(folder + base + ".plist", atlas.plist(base + ".png"));
}

}  // namespace

const std::vector<IconButtonArt>& iconButtons() {
    // The name makes the frame and the icon picks the source, so two buttons can share one icon:
    // "play" and "play-big" are the same drawing at 36 and 64 points.
    static const std::vector<IconButtonArt> all = {
        {"hint", "lightbulb", 36},       {"skip", "skip-forward", 36}, {"back", "arrow-left", 36},
        {"backspace", "delete", 36},     {"store", "shopping-cart", 36}, {"sound-on", "volume-2", 36},
        {"sound-off", "volume-x", 36},   {"play", "play", 36},         {"play-big", "play", 64},
        {"pause", "pause", 36},          {"stop", "square", 36},       {"more", "menu", 36},
        {"restart", "rotate-ccw", 36},   {"multiplayer", "users", 36}, {"share", "share-2", 36},
        {"close", "x", 36},              {"yes", "check", 36},         {"video", "clapperboard", 36},
        {"listen", "headphones", 36},    {"retry", "repeat", 36},      {"home", "house", 36},
        {"settings", "settings", 36},    {"minus", "minus", 36},       {"plus", "plus", 36},
    };
    return all;
}

const std::vector<FlagArt>& flagArt() {
    // The file is the country half of the code in lower case, which keeps languages with several
    // countries apart: "esAR" takes "ar" and "esES" takes "es".
    static const std::vector<FlagArt> all = {{"enUS", "us"}, {"esAR", "ar"}, {"esES", "es"}, {"frFR", "fr"},
                                             {"frCA", "ca"}, {"itIT", "it"}, {"ptPT", "pt"}, {"ptBR", "br"}};
    return all;
}

// Does not build the atlas, so the caller can add frames of its own before packing. On false the
// atlas may already hold some of the frames.
bool addCommonArt(Atlas& atlas, const ArtFolder& art, const Density& density) {
    for (const IconButtonArt& b : iconButtons()) {
        // Two frames per button: "sound-on" gives "btn-sound-on.png" and then
        // "btn-sound-on-pressed.png".
        for (bool pressed : {false, true}) {
            Image img;
            if (!iconButton(art, b.icon, b.points, pressed, density, img)) return false;
            atlas.add("btn-" + b.name + (pressed ? "-pressed" : "") + ".png", std::move(img));
        }
    }
    if (!addPictures(atlas, art, density, commonPictures(), "") ||
        !addPictures(atlas, art, density, commonLineIcons(), "#ffffff"))
        return false;
    // The empty forms are drawn afresh because addPictures has moved its images into the atlas.
    // Source and 24 x 24 size repeat those of "heart.png" and "star.png" in commonPictures();
    // change them together, or the full and empty frames will differ in shape or size.
    for (const std::string& name : {std::string("heart"), std::string("star")}) {
        Image img;
        if (!svgImage(art, name == "heart" ? "third-party/twemoji/2764.svg" : "third-party/twemoji/2b50.svg", 24, 24,
                      density, img))
            return false;
        atlas.add(name + "-empty.png", greyed(img, 0.6f));
    }
    for (const FlagArt& f : flagArt()) {
        Image img;
        // Flags are drawn 4:3; "enUS" reads "us.svg" and becomes "flag-enUS.png".
        if (!svgImage(art, "third-party/flag-icons/" + f.file + ".svg", 32, 24, density, img)) return false;
        atlas.add("flag-" + f.code + ".png", std::move(img));
    }
    return true;
}

bool bakeGameArtAtlas(Output& out, const ArtFolder& art, const Density& density) {
    Atlas atlas;
    // The density's suffix is part of both file names and of the texture name in the property
    // list, e.g. "game-art-midres.png".
    return addPictures(atlas, art, density, gameArtPictures(), "") &&
           writeAtlas(out, atlas, "app assets/images/", "game-art" + density.suffix);
}

bool bakeHeartsAtlas(Output& out, const ArtFolder& art, const Density& density) {
    Atlas atlas;
    // The heart is 18 points here against 24 in the shared atlas, although the frame names
    // "heart.png" and "heart-empty.png" are the same in both.
    Image bg, heart, clock, hourglass;
    if (!svgImage(art, "ours/bg-home.svg", 130, 106, density, bg) ||
        !svgImage(art, "third-party/twemoji/2764.svg", 18, 18, density, heart) ||
        !svgImage(art, "third-party/lucide-static/clock.svg", 14, 14, density, clock, "#ffffff") ||
        !svgImage(art, "third-party/twemoji/23f3.svg", 18, 18, density, hourglass))
        return false;
    atlas.add("bg-home.png", std::move(bg));
    // Must come before the next line, which moves `heart` away and leaves nothing to grey.
    atlas.add("heart-empty.png", greyed(heart, 0.55f));
    atlas.add("heart.png", std::move(heart));
    atlas.add("clock.png", std::move(clock));
    atlas.add("hourglass.png", std::move(hourglass));
    return writeAtlas(out, atlas, "app assets/images/", "hearts" + density.suffix);
}

bool bakeNotificationsAtlas(Output& out, const ArtFolder& art, const Density& density) {
    Atlas atlas;
    for (int i = 1; i <= 3; ++i) {
        Image img;
        // Sources are spelt with a hyphen and frames with an underscore: "locker-01.svg" becomes
        // "locker_01.png". The fixed "0" suits one-digit numbers only.
        if (!svgImage(art, "ours/locker-0" + std::to_string(i) + ".svg", 48, 56, density, img)) return false;
        atlas.add("locker_0" + std::to_string(i) + ".png", std::move(img));
    }
    Image coin;
    if (!svgImage(art, "third-party/twemoji/1fa99.svg", 32, 32, density, coin)) return false;
    atlas.add("coin.png", std::move(coin));
    return writeAtlas(out, atlas, "my assets/images/", "images-notifications" + density.suffix);
}

bool bakeBackgrounds(Output& out, const ArtFolder& art, const Density& density) {
    // Only the scale is halved; the suffix stays, so the file keeps the name of its real density.
    // At 4.26 pixels per point, 512 x 384 points come to 1091 x 818 pixels instead of 2181 x 1636.
    const Density half{density.suffix, density.pixelsPerPoint / 2};
    for (const auto& [name, svg] : {std::pair<std::string, std::string>{"bg-main", "ours/background.svg"},
                                    std::pair<std::string, std::string>{"bg-levels", "ours/background-levels.svg"}}) {
        Image img;
        // Each picture is written as soon as it is drawn, so if "bg-levels" fails, "bg-main" has
        // already been written.
        if (!svgImage(art, svg, 512, 384, half, img) ||
            !out.writePng("app assets/images/backgrounds/" + name + density.suffix + ".png", img))
            return false;
    }
    return true;
}

}  // namespace baker
