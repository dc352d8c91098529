#pragma once
// One run of the content checker: a catalogue and the scene files of an
// asset folder, everything found in one Findings. Used by quiz-check (main)
// and by the tests.
#include <string>
#include <vector>

#include "Findings.h"

namespace checker {

struct ContentCheck {
    std::string cataloguePath;  // "" = "<assetRoot>/catalogue/catalogue.xml"
    std::string assetRoot;
    // Scene files to check (relative to assetRoot, or absolute); empty = every shipped one.
    std::vector<std::string> sceneFiles;
    bool checkCatalogue = true;
    bool checkScenes = true;

    Findings findings;
    int filesChecked = 0;

    // Sets the engine up on the asset folder (headless) and checks; false when
    // the asset folder itself is unusable (reported in findings).
    bool run();
};

}  // namespace checker
