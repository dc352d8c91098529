#pragma once
// The start-up check of the asset folder given with --assets: the game
// cannot start without its resource list, home screen and language
// catalogue, so a wrong folder is reported at once instead of logging every
// missing file and showing a blank window.
#include <string>

namespace desktop {

// What is wrong with `root` as the game's asset folder, or "" when it holds
// the files the game starts from.
std::string assetFolderProblem(const std::string& root);

}  // namespace desktop
