#pragma once
// Command-line options of quiz-desktop.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
    // Frame (window) size in pixels. 960 x 640 shows the 480 x 320 design
    // area whole at twice its size, which fits the usual desktop screen.
    int frameWidth = 960, frameHeight = 640;
    bool offscreen = false;
    // Screenshot mode: step fixed 1/60 s frames for `after` seconds, save, quit.
    std::string screenshotPath;
    double after = 0;
    // Tour mode: step fixed 1/60 s frames offscreen for `after` seconds and save
    // a screenshot of every screen passed, into this folder.
    std::string screensDir;
    std::string assetRoot;  // empty: the build's assets/
    std::string dataDir;    // the player's database folder; empty: $XDG_DATA_HOME/quiz
    bool autoPlay = false;  // the game answers its own questions
    bool demo = false;      // the built-in demo scene instead of the game
    std::string host = "substitute";  // "substitute" (in-process) or "jvm" (the Java host over JNI)
    bool help = false;

    bool screenshotMode() const { return !screenshotPath.empty(); }
    bool tourMode() const { return !screensDir.empty(); }
    // Fixed steps offscreen instead of real time in a window.
    bool steppedMode() const { return screenshotMode() || tourMode(); }
};

// Parses argv (without the program name). Null with `error` set on a bad option.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error);
// "WxH" with both sides 1 … 16384.
bool parseFrameSize(const std::string& text, int& width, int& height);
const char* desktopUsage();

}  // namespace desktop
