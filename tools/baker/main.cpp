// asset-baker: draws the game's generated assets into an asset folder: the
// keyboard, shared-images, game-art, hearts and notifications atlases, the backgrounds,
// the bitmap fonts, the loading bar and the sample pictures. Drawings come
// from code and from the SVG sources in tools/art (rendered by rsvg-convert);
// the same pixels on every run.
//
//   asset-baker --out <asset folder> [--art <tools/art folder>] [--fonts <folder with the DejaVu fonts>]
#include <cstdio>
#include <cstring>
#include <string>

#include "ArtImages.h"
#include "BitmapFontBaker.h"
#include "CommonImages.h"
#include "Density.h"
#include "Fonts.h"
#include "GameArt.h"
#include "KeyboardAtlas.h"
#include "Output.h"
#include "ProgressBar.h"
#include "SamplePictures.h"

#ifndef QUIZ_ART_DIR
#define QUIZ_ART_DIR "tools/art"
#endif

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: asset-baker --out <asset folder> [--art <tools/art folder>] [--fonts <DejaVu font folder>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, fontDir = "/usr/share/fonts/truetype/dejavu";
    baker::ArtFolder art{QUIZ_ART_DIR};
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
            fontDir = argv[++i];
        } else if (std::strcmp(argv[i], "--art") == 0 && hasValue) {
            art.root = argv[++i];
        } else {
            std::fprintf(stderr, "asset-baker: unknown or incomplete argument '%s'\n", argv[i]);
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    baker::Fonts fonts;
    if (!fonts.load(fontDir)) {
        std::fprintf(stderr,
                     "asset-baker: the fonts are needed (Debian packages fonts-dejavu-core, fonts-league-spartan, "
                     "fonts-cabin)\n");
        return 1;
    }
    baker::Output out(outDir);
    for (const auto& density : baker::densities()) {
        if (!baker::bakeKeyboard(out, density, fonts) || !baker::bakeCourier(out, density, fonts) ||
            !baker::bakeCommonImages(out, density, art) || !baker::bakeGameArtAtlas(out, art, density) || !baker::bakeProgressBar(out, density, art) ||
            !baker::bakeHeartsAtlas(out, art, density) || !baker::bakeNotificationsAtlas(out, art, density) ||
            !baker::bakeBackgrounds(out, art, density))
            return 1;
        for (const auto& f : baker::gameFonts())
            if (!baker::bakeBitmapFont(out, density, *f.face(fonts), f.spec)) return 1;
    }
    if (!baker::bakeSamplePictures(out)) return 1;
    std::printf("asset-baker: wrote %zu files under %s\n", out.written().size(), outDir.c_str());
    return 0;
}
