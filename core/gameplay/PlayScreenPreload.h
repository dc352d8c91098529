#pragma once
// Decoding ahead what the play screen shows, so its first frame never waits
// for an image: the keyboard atlas of the density in use, and the plain
// images and bitmap-font pages its scene file names. The loading scene
// loads it with the resource list; screens that lead to the play screen
// (the level lists) call preloadPlayScreen() too, which starts an
// asynchronous decode only when the atlas is not there (a resource list
// without it, or a cache emptied since). The frames are registered when the
// decode is delivered, inside a later step.
#include <string>

// The play screen's scene file (PlayScene::kSceneFolder, ::kSceneFile).
constexpr const char* kPlayScreenFolder = "app assets/scenes";
constexpr const char* kPlayScreenFile = "PlayScreen.xml";

// "app assets/images/playScreen/keyboard" + resolutionSuffix + ".plist".
std::string playScreenKeyboardAtlas();
void preloadPlayScreen();
