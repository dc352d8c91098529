// asset-baker: draws the game's generated assets (keyboard and common-images
// atlases, the answer-line bitmap font, the loading bar and the sample
// pictures) into an asset folder, the same bytes on every run.
//
//   asset-baker --out <asset folder> [--fonts <folder with the DejaVu fonts>]
#include <cstdio>
#include <cstring>
#include <string>

#include "BitmapFontBaker.h"
#include "CommonImages.h"
#include "Density.h"
#include "Fonts.h"
#include "KeyboardAtlas.h"
#include "Output.h"
#include "ProgressBar.h"
#include "SamplePictures.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: asset-baker --out <asset folder> [--fonts <DejaVu font folder>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, fontDir = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
            fontDir = argv[++i];
        } else {
            std::fprintf(stderr, "asset-baker: unknown or incomplete argument '%s'\n", argv[i]);
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    baker::Fonts fonts;
    if (!fonts.load(fontDir)) {
        std::fprintf(stderr, "asset-baker: the DejaVu fonts are needed (Debian package fonts-dejavu-core)\n");
        return 1;
    }
    baker::Output out(outDir);
    for (const auto& density : baker::densities()) {
        if (!baker::bakeKeyboard(out, density, fonts) || !baker::bakeCourier(out, density, fonts) ||
            !baker::bakeCommonImages(out, density) || !baker::bakeProgressBar(out, density, fonts))
            return 1;
    }
    if (!baker::bakeSamplePictures(out)) return 1;
    std::printf("asset-baker: wrote %zu files under %s\n", out.written().size(), outDir.c_str());
    return 0;
}
