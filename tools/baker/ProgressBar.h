#pragma once
// The loading screen's images in "my assets/images/": the backdrop panel
// "progressBarBg", the bar's frame "progressBar1" and its fill "progressBar2".
#include "Density.h"
#include "Fonts.h"
#include "Output.h"

namespace baker {

bool bakeProgressBar(Output& out, const Density& density, const Fonts& fonts);

}  // namespace baker
