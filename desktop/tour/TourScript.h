#pragma once
// The script of a tour (quiz-desktop --tour): one step per line, "#" starts a
// comment. The steps (docs/desktop.md):
//   wait SECONDS          step 1/60 s frames for that long
//   until SCREEN [SECS]   step until SCREEN runs, no fade going on (at most SECS, default 15)
//   tap PATH              press and release the centre of the node at PATH
//   back                  press and release the back key (Escape)
//   type TEXT             type TEXT on the physical keyboard (the rest of the line)
//   shot NAME             save the frame as NN-NAME.png
//   clock SECONDS         move the wall clock on (lives refilling, timeouts running out)
//   mode classic|hearts   switch the player's game mode; the game restarts through its loading screen
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct TourStep {
    enum class Kind { Wait, Until, Tap, Back, Type, Shot, Clock, Mode };
    Kind kind = Kind::Wait;
    std::string text;    // Until, Tap, Type, Shot, Mode
    double seconds = 0;  // Wait, Until, Clock
    int line = 0;
};

// Null with `error` naming the line that is wrong.
std::optional<std::vector<TourStep>> parseTourScript(const std::string& text, std::string& error);
std::optional<std::vector<TourStep>> readTourScript(const std::string& path, std::string& error);

}  // namespace desktop
