#pragma once
// The images a scene file will ask the texture cache for when it is built:
// its plain image files (not atlas frames, which the loading scene decodes)
// and the page images of its bitmap fonts, under the names the cache will be
// asked by, for decoding them ahead of the frame that builds the screen.
// Files it includes are followed (as deep as the loader follows them).
#include <string>
#include <vector>

namespace toolkit {

// Each name once, the file's own in file order, then those of the files it
// includes; empty when the file cannot be read (logged
// by the scene file).
std::vector<std::string> sceneImages(const std::string& sceneFile);

}  // namespace toolkit
