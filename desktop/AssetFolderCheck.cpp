/*
 * Checks run from the folder itself down to single files, and the first failure becomes the
 * returned message.
 */
#include "desktop/AssetFolderCheck.h"

#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

// The files every start reads first (the loading screen, the home screen, the texts).
const char* const kStartFiles[] = {"app assets/resources.xml", "app assets/scenes/HomeScreen.xml", "lang/lang.xml"};

}  // namespace

std::string assetFolderProblem(const std::string& root) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure as false instead of throwing, so a
    // folder that cannot be examined ends in one of the messages below.
    std::error_code ec;
    const fs::path dir(root);
    if (!fs::exists(dir, ec)) return "the asset folder " + root + " does not exist";
    if (!fs::is_directory(dir, ec)) return "the asset folder " + root + " is not a folder";
    if (fs::is_empty(dir, ec)) return "the asset folder " + root + " is empty";
    for (const char* file : kStartFiles)
        if (!fs::is_regular_file(dir / file, ec))
            return "the asset folder " + root + " has no \"" + file + "\"; is it the game's assets/ folder?";
    return {};
}

}  // namespace desktop
