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
    bool frameGiven = false;
    bool offscreen = false;
    // Screenshot mode: step fixed 1/60 s frames for `after` seconds, save, quit.
    std::string screenshotPath;
    double after = 0;
    // Tour mode: play the tour script offscreen and save a picture of every
    // screen it shows into this folder.
    std::string tourDir;
    std::string tourScript;  // empty: the program's own tour (desktop/tour/tour.txt)
    std::string recordPath;  // write the session here
    std::string replayPath;  // play this session back
    std::string keepDataDir;  // after a replay, copy the player's files here
    std::string hashesPath;  // write a hash of every frame here
    std::string assetRoot;  // empty: the build's assets/
    std::string dataDir;    // the player's database folder; empty: SDL's per-user folder
    std::string mode;       // "classic", "hearts" or empty (the player's own)
    std::string language, country;  // --lang: empty (the device's), else "pt" + "BR", ...
    bool reset = false;     // delete the player's progress first (after asking)
    bool autoPlay = false;  // the game answers its own questions
    bool demo = false;      // the built-in demo scene instead of the game
    bool stats = false;     // print frame-time figures and fps at exit
    bool speak = false;            // say the announcements with espeak-ng
    std::string announcementsPath;  // write each announcement as a line here
    std::string host = "substitute";  // "substitute" (in-process) or "jvm" (the Java host over JNI)
    bool help = false;

    bool screenshotMode() const { return !screenshotPath.empty(); }
    bool tourMode() const { return !tourDir.empty(); }
    bool replayMode() const { return !replayPath.empty(); }
    bool recordMode() const { return !recordPath.empty(); }
    // Fixed steps on a frozen clock instead of real time, and no input from SDL.
    bool steppedMode() const { return screenshotMode() || tourMode() || replayMode(); }
};

// Parses argv (without the program name). Null with `error` set on a bad option.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error);
// "WxH" with both sides 1 … 16384.
bool parseFrameSize(const std::string& text, int& width, int& height);
// "pt", "pt_BR", "pt-BR" or "ptBR" -> ("pt", "BR" or ""); false for anything else.
bool parseLanguage(const std::string& text, std::string& language, std::string& country);
const char* desktopUsage();

}  // namespace desktop
