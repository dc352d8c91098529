#pragma once
// The loading screen's images in "my assets/images/": the game's logo
// "progressBarBg" (a plain image, since the loading screen shows it before any
// atlas is in), the bar's frame "progressBar1" and its fill "progressBar2".
#include "ArtImages.h"
#include "Density.h"
#include "Output.h"

namespace baker {

bool bakeProgressBar(Output& out, const Density& density, const ArtFolder& art);

}  // namespace baker
