#pragma once
// What the player sees when a screen's scene file cannot be built (a damaged
// or incomplete install): a short message in the player's language over the
// screen, which takes no touches meanwhile, and after a moment the way back
// the screen's own back button takes. The log names the file.
//
//   if (!loadScene(kSceneFolder, kSceneFile)) {
//       ScreenFailureNotice::show(*this, "PlayScene", kSceneFolder, kSceneFile, [this] { goBack(); });
//       return;
//   }
#include <functional>
#include <string>

namespace engine {
class Node;
}

class ScreenFailureNotice {
public:
    static constexpr const char* kNodeName = "screenFailureNotice";
    // The catalogue key of the message ("This screen cannot be opened. ...").
    static constexpr const char* kText = "#screen unavailable#";
    // How long the message shows before the way back is taken.
    static constexpr float kSeconds = 2.5f;
    static constexpr int kZOrder = 10000;  // over anything the screen built

    // Logs that `folder`/`file` could not be built for `screen` (named
    // `screenName` in the log), shows the message over it and, kSeconds
    // later, runs `goBack` once, if the screen is still running. An empty
    // `goBack` (the first screen, with nothing before it) leaves the message up.
    static void show(engine::Node& screen, const std::string& screenName, const std::string& folder,
                     const std::string& file, std::function<void()> goBack);

    // The message in the player's language (English where the catalogue lacks it).
    static std::string message();
};
